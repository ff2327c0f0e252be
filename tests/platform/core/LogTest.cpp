/*
 * Captures what the log functions write to standard error at each verbosity and compares the whole
 * text: Quiet keeps warnings and errors, Normal adds info lines and Verbose adds debug lines.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace booster::log {
namespace {

// What write() puts on standard error, read back through a temporary file.
std::string stderrOf(Verbosity v) {
    // Flushed before each switch of descriptor 2, so that buffered text ends up on the side it was
    // written for.
    std::fflush(stderr);
    std::FILE* tmp = std::tmpfile();
    const int saved = dup(2);
    dup2(fileno(tmp), 2);
    setVerbosity(v);
    debug("a debug line");
    info("Ad displayed");
    // The line break must come out as a space, keeping each report on one line.
    warn("a warning\nover two lines");
    error("an error");
    setVerbosity(Verbosity::Normal);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string out;
    std::rewind(tmp);
    for (int c; (c = std::fgetc(tmp)) != EOF;) out += char(c);
    std::fclose(tmp);
    return out;
}

TEST(Log, EveryReportHasOneFormAndTheVerbosityChoosesTheRest) {
    const std::string reports = "booster: warning: a warning over two lines\nbooster: error: an error\n";
    EXPECT_EQ(stderrOf(Verbosity::Quiet), reports);
    EXPECT_EQ(stderrOf(Verbosity::Normal), "Ad displayed\n" + reports);
    EXPECT_EQ(stderrOf(Verbosity::Verbose), "a debug line\nAd displayed\n" + reports);
}

}  // namespace
}  // namespace booster::log
