#pragma once
// Shared by the fuzz targets: a private scratch folder for readers that take files, and the
// headless engine the document readers need.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace booster::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One folder per process, so that parallel runs do not share files.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "booster-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

inline std::filesystem::path writeScratch(const std::string& name, const std::uint8_t* data,
                                          std::size_t size) {
    auto file = scratch() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

// Messages about the bad files are expected by the thousand; they would only slow the run.
inline void quiet() {
    static log::Capture capture([](log::Level, std::string_view) {});
}

// The shipped assets, for readers that resolve names (templates, sprites, component types).
inline std::filesystem::path shippedAssets() {
    if (const char* a = std::getenv("BOOSTER_ASSETS"); a && *a) return a;
    return BOOSTER_SOURCE_ASSETS;
}

// One engine on the shipped assets for the whole run, made quiet before it starts.
inline Engine& shippedEngine() {
    static Engine& engine = []() -> Engine& {
        quiet();
        static Engine e{EngineConfig{shippedAssets(), 1, true}};
        return e;
    }();
    return engine;
}

}  // namespace booster::fuzz
