#pragma once
// The desktop's HTTP transport over libcurl, loaded when the first request starts.
#include <string>

namespace engine::curl {

// The library the transport loads ("libcurl.so.4"); tests name one that is missing. Takes effect
// for a transport that has not loaded it yet (Http::SetBackend(nullptr) makes a fresh one).
void SetLibraryName(const std::string& soname);

}  // namespace engine::curl
