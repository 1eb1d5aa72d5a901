/*
 * Measures each frame and writes it as one row of a tab-separated file, keeping everything in a
 * single static Record. BeginFrame sets the start, each EndPhase charges the time since the
 * previous mark to its phase, and EndFrame writes the row and clears what the next frame must not
 * inherit. Add, Presented and Mark fill in the rest in between. An open file is the flag that
 * turns the hooks on.
 */
#include "engine/FrameTimes.h"

#include <time.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The order here is the order of the phase columns, so it has to match the header line written by
// Open.
constexpr std::array<FramePhase, 10> kPhases = {FramePhase::Messages,   FramePhase::Input,   FramePhase::Start,
                                                FramePhase::Update,     FramePhase::Routines, FramePhase::Animation,
                                                FramePhase::LateUpdate, FramePhase::Draw,    FramePhase::EndOfFrame,
                                                FramePhase::Cleanup};
// Add indexes the array by the enum's value without a check, so this must cover every FrameWork;
// the header names them in the same order.
constexpr int kWorks = 6;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sums all threads, so it can outrun the clock: two threads busy for 10 ms add 20 ms.
double ProcessCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Record {
    std::FILE* file = nullptr;
    double opened = 0;
    long frame = 0;
    // The frame being run.
    double begin = 0, phaseStart = 0, presented = -1;
    std::array<double, kPhases.size()> phases{};
    std::array<double, kWorks> works{};
    std::string mark;
    // The last frame's end.
    double lastEnd = -1, lastCpu = 0;

    ~Record() {
        if (file) std::fclose(file);
    }
};

Record& R() {
    static Record record;
    return record;
}

int PhaseIndex(FramePhase phase) {
    for (std::size_t i = 0; i < kPhases.size(); ++i)
        if (kPhases[i] == phase) return int(i);
    return -1;
}

}  // namespace

bool FrameTimes::Open(const std::string& path, std::string& error) {
    Close();
    auto& r = R();
    r.file = std::fopen(path.c_str(), "w");
    if (!r.file) {
        error = "cannot write " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    std::fputs(
        "frame\ttime_ms\tpresented\tscene\tmessages\tinput\tstart\tupdate\troutines\tanimation\tlateupdate\tdraw\t"
        "endofframe\tcleanup\tdecode\tupload\tscale\tblend\tpresent\ttext\twait_ms\tcpu_ms\tmark\n",
        r.file);
    r.opened = Now();
    r.lastEnd = -1;
    r.lastCpu = ProcessCpu();
    r.frame = 0;
    return true;
}

void FrameTimes::Close() {
    auto& r = R();
    if (r.file) std::fclose(r.file);
    r.file = nullptr;
}

bool FrameTimes::enabled() { return R().file != nullptr; }

void FrameTimes::Add(FrameWork work, double seconds) {
    auto& r = R();
    if (r.file) r.works[std::size_t(work)] += seconds;
}

void FrameTimes::Presented() {
    auto& r = R();
    if (r.file) r.presented = Now();
}

void FrameTimes::Mark(const std::string& label) {
    auto& r = R();
    if (!r.file) return;
    r.mark = label;
    // A tab or line break in the label would split the row.
    for (char& c : r.mark)
        if (c == '\t' || c == '\n') c = ' ';
}

void FrameTimes::BeginFrame() {
    auto& r = R();
    if (!r.file) return;
    r.begin = r.phaseStart = Now();
    r.presented = -1;
    r.phases.fill(0);
    // Work done between frames (a new screen prepared in the wait) counts to the frame it serves.
}

// Moves phaseStart on, so phases do not overlap: ends at 3 ms and 5 ms after the start charge 3
// and 2. The time of a phase missing from kPhases goes to no column.
void FrameTimes::EndPhase(FramePhase phase) {
    auto& r = R();
    if (!r.file) return;
    double now = Now();
    if (int i = PhaseIndex(phase); i >= 0) r.phases[std::size_t(i)] += now - r.phaseStart;
    r.phaseStart = now;
}

void FrameTimes::EndFrame(const std::string& scene) {
    auto& r = R();
    if (!r.file) return;
    double end = Now(), cpu = ProcessCpu();
    // PRESENTED is -1 until a picture goes out, and the frame's end then stands in for it.
    double shown = r.presented >= 0 ? r.presented : end;
    std::fprintf(r.file, "%ld\t%.3f\t%d\t%s", r.frame++, (shown - r.opened) * 1000, r.presented >= 0 ? 1 : 0,
                 scene.empty() ? "-" : scene.c_str());
    for (double p : r.phases) std::fprintf(r.file, "\t%.3f", p * 1000);
    for (double w : r.works) std::fprintf(r.file, "\t%.3f", w * 1000);
    // The first row has no earlier frame to measure from, so its wait is 0.
    std::fprintf(r.file, "\t%.3f\t%.3f\t%s\n", r.lastEnd < 0 ? 0.0 : (r.begin - r.lastEnd) * 1000,
                 (cpu - r.lastCpu) * 1000, r.mark.empty() ? "-" : r.mark.c_str());
    r.lastEnd = end;
    r.lastCpu = cpu;
    // Cleared here and not in BeginFrame, so that work and labels from between two frames reach
    // the next row.
    r.works.fill(0);
    r.mark.clear();
}

// With the recorder closed start_ stays -1 and the destructor adds nothing, even if the recorder
// opens in the meantime.
FrameWorkTimer::FrameWorkTimer(FrameWork work) : work_(work) {
    if (FrameTimes::enabled()) start_ = Now();
}

FrameWorkTimer::~FrameWorkTimer() {
    if (start_ >= 0) FrameTimes::Add(work_, Now() - start_);
}

}  // namespace engine
