// The stored settings file as the store reads it.
#include "FuzzSupport.h"
#include "platform/store/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = booster::Store::parse(booster::fuzz::text(data, size));
    if (!parsed.problem.empty() && !parsed.values.empty()) __builtin_trap();  // all or nothing
    return 0;
}
