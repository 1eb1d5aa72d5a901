/*
 * Declares the C bridge from the engine to the page; C linkage keeps each name unmangled, so that
 * the page's script can supply it. Ids of pictures, clips and voices are chosen on this side, and
 * a picture or clip is handed over under its id before it is used. Drawing goes between
 * nr_draw_begin and nr_draw_end, and nr_draw_read then fetches the pixels.
 */
#pragma once
// Engine-internal: the page's functions (nr_web.js) the browser backend calls.
#include <cstdint>

extern "C" {
void nr_canvas_size(int* width, int* height);
void nr_first_picture();
void nr_input_listen();

void nr_picture_upload(std::uint32_t id, int width, int height, const std::uint8_t* rgba);
void nr_picture_free(std::uint32_t id);
void nr_draw_begin(int target, int width, int height);
void nr_draw_clip(double x, double y, double w, double h);
void nr_draw_picture(std::uint32_t id, double sx, double sy, double sw, double sh, double a, double b, double c,
                     double d, double e, double f, double alpha);
void nr_draw_fill(double a, double b, double c, double d, double e, double f, double w, double h, int red, int green,
                  int blue, double alpha);
void nr_draw_end();
void nr_draw_read(std::uint8_t* rgba, int width, int height);

void nr_text_font(int language, int px, float* metrics);
double nr_text_width(const char* text, int length);
void nr_text_begin(int width, int height, int outline);
void nr_text_line(const char* text, int length, double x, double baseline);
void nr_text_end(std::uint8_t* rgba, int width, int height);

void nr_audio_clip(int id, const std::uint8_t* bytes, int length);
void nr_audio_start(int voice, int clip, double volume, int loop);
void nr_audio_stop(int voice);
void nr_audio_pause(int voice, int paused);
void nr_audio_volume(int voice, double volume);
void nr_audio_suspend(int suspended);

// The caller owns the returned string and releases it with std::free; it may be null.
char* nr_language();
int nr_online();
int nr_holds_data_lock();
void nr_persist_files();
void nr_open_tab(const char* url);
double nr_now();
void nr_stopped(int code);
}
