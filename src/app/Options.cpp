/*
 * Turns the command line into an Options value, or into one message saying what is wrong with it.
 * parseOptions walks the arguments once from left to right, cuts off a value attached with an
 * equals sign and compares what remains with a chain of known names; whole numbers go through
 * number(), which takes a text entirely or not at all. The first mistake ends the parse with an
 * empty optional and its message in `error`. Conflicts between two options are looked for after
 * the loop, when both have been seen. Nothing is opened, printed or run here.
 */
#include "app/Options.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace booster::app {

namespace {
// from_chars skips no leading space and stops at the first character that doesn't fit, so success
// alone isn't enough: "12abc" parses as 12 with p at 'a', and the p == end test refuses it. A
// number too large for T fails through ec. After a false result `out` may still have been written
// (12 here), so callers must not use it.
template <class T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

// A raw string: spaces and line breaks are printed exactly as typed. Nothing ties the text to
// parseOptions, so a new option, limit or default has to be entered here by hand as well.
std::string usage() {
    return R"(Usage: booster [options]
       booster check [SCENE...] [--assets DIR]

A 2D platformer about viruses and vaccines.

booster check loads every scene of the scene order (or the ones named) and every template,
runs each scene's first frames without a window or sound and reports what would break a level;
the exit status is 0 when nothing is found, 1 with findings.

Options:
  -h, --help             show this help and exit
  --version              show the version and the licence and exit
  -v, --verbose          also print the debug lines
  -q, --quiet            print only warnings and errors
  --headless             run without a window or sound (tests, benchmarks, replays)
  --scene NAME|INDEX     start in this scene instead of the first one
  --frames N             stop after N frames
  --dt SECONDS           advance every frame by this much time (default: real time;
                         1/60 when headless)
  --seed N               seed of the random numbers (default 1)
  --data-dir DIR         where progress and settings are stored
                         (default $XDG_DATA_HOME/booster or ~/.local/share/booster)
  --assets DIR           the game's asset folder (default $BOOSTER_ASSETS, else the
                         one installed beside the program)
  --input FILE           play the input script FILE (see docs/input-script.md)
  --record FILE          record the input of this run into FILE
  --screenshot FILE      render the last frame into a PNG file (works headless)
  --activity FILE        write what the components did on screen, and when, into FILE
                         (see docs/level-design.md)
  --size WxH             the window's size for this run (default: the one last used), or
                         the size of a headless screenshot (default 1920x1080)
  --fullscreen           start in full screen (F11 or Alt+Enter toggle it)
  --windowed             start in a window
  --debug-lines          draw the probes of components that ask for debug lines
  --fps                  show the frame time and frame rate in a corner
  --max-fps N            at most N frames a second in a window (default: the display's
                         refresh rate; 0 for no cap)
  --renderer MODE        how the window is drawn: gpu, software (the game's own drawing,
                         cheaper where the GPU is emulated on the processor) or auto (the
                         default: software where the GPU is a software rasteriser)
  --delete-saves         delete every stored key and exit
  --dump-store           print the stored keys when the run ends
  --list-types           print the component reference (every type, its fields, operations
                         and the objects it looks up; docs/components.md) and exit

An option's value may also follow an equals sign: --scene=Sandbox.

Exit status: 0 success, 1 runtime error (a broken asset, no display, a failed save),
2 usage error (a wrong option or an unknown scene).
)";
}

const char* licenceNotice() {
    return "Copyright (c) 2026 the Booster developers.\n"
           "The code and the generated art, sounds and levels are under the MIT licence\n"
           "(the LICENSE file in the documentation folder). This is free software: you may\n"
           "change and share it. There is NO WARRANTY, to the extent permitted by law.\n";
}

// `args` must start with the first real argument, without the program's name, which would be
// refused as an unknown option. `error` is written only on failure and isn't cleared on success,
// so the returned optional decides. A repeated option overwrites its earlier value: with
// --fullscreen --windowed, the window wins.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--opt=value" is "--opt value"; a flag given a value is a mistake.
        std::string a = args[i];
        // An optional rather than a string, so that "--scene=" (an empty value) differs from
        // "--scene" (the value is the next argument).
        std::optional<std::string> attached;
        if (a.rfind("--", 0) == 0)
            if (auto eq = a.find('='); eq != std::string::npos) {
                // Only the first equals sign splits: "--record=a=b.txt" gives the value "a=b.txt".
                // The value is copied before the resize below cuts it off.
                attached = a.substr(eq + 1);
                a.resize(eq);
            }
        bool tookValue = false;
        // The pointer leads into `attached` or `args` and is good for this pass of the loop only.
        // The next argument is taken whatever it looks like, so "--frames -5" reaches the range
        // check and gets its message.
        auto value = [&](const char* what) -> const std::string* {
            tookValue = true;
            if (attached) return &*attached;
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            // Moves the loop's own index, so the value isn't read again as an option.
            return &args[++i];
        };
        // Counts as the command only in first place; a later "check" is a scene's name if the
        // command was given and an unknown option otherwise. Options still work after it: in
        // "check --assets DIR Lab", DIR goes to --assets and Lab to the scenes.
        if (i == 0 && a == "check")
            o.check = true;
        else if (o.check && !a.empty() && a[0] != '-')
            o.checkScenes.push_back(a);
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--verbose" || a == "-v")
            o.verbose = true;
        else if (a == "--quiet" || a == "-q")
            o.quiet = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--windowed")
            o.fullscreen = false;
        else if (a == "--debug-lines")
            o.debugLines = true;
        else if (a == "--fps")
            o.showFps = true;
        else if (a == "--max-fps") {
            auto v = value("a number of frames a second");
            int n = 0;
            if (!v) return std::nullopt;
            if (!number(*v, n) || n < 0 || n > 1000) {
                error = "--max-fps needs a whole number from 0 to 1000, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.maxFps = n;
        } else if (a == "--renderer") {
            auto v = value("auto, gpu or software");
            if (!v) return std::nullopt;
            o.windowDrawing = windowDrawingNamed(*v);
            if (!o.windowDrawing) {
                error = "--renderer needs auto, gpu or software, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--size") {
            auto v = value("a size in pixels, WIDTHxHEIGHT");
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            int w = 0, h = 0;
            // For "1280x720" x is 4, giving "1280" and "720"; "1280x720x2" fails because "720x2"
            // isn't a whole number. The npos test must come first, since npos + 1 wraps to 0.
            if (x == std::string::npos || !number(v->substr(0, x), w) || !number(v->substr(x + 1), h) ||
                w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--size needs a width and a height from 1 to 16384 pixels, as 1280x720, not \"" + *v +
                        "\"";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--delete-saves")
            o.deleteSaves = true;
        else if (a == "--dump-store")
            o.dumpStore = true;
        else if (a == "--list-types")
            o.listTypes = true;
        else if (a == "--scene") {
            auto v = value("a scene name or index");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            long n = 0;
            if (!v) return std::nullopt;
            if (!number(*v, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--dt") {
            auto v = value("a frame time in seconds");
            if (!v) return std::nullopt;
            double d = 0;
            std::istringstream in(*v);
            in >> d;
            // eof() holds only if the number ran to the end of the text, so "0.02s" is refused.
            // !(d > 0) also turns away a NaN, which d <= 0 would let through.
            if (!in || !in.eof() || !(d > 0) || d > 1) {
                error = "--dt needs a frame time above 0 and at most 1 second, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.dt = d;
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            if (!number(*v, o.seed)) {
                error = "--seed needs a whole number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data-dir" || a == "--assets" || a == "--input" || a == "--record" ||
                   a == "--screenshot" || a == "--activity") {
            auto v = value(a == "--data-dir" || a == "--assets" ? "a folder" : "a file");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a non-empty path";
                return std::nullopt;
            }
            // The last else takes whatever is left, so a name added to the outer condition needs
            // its own branch here, or its path lands in `screenshot`.
            if (a == "--data-dir")
                o.dataDir = *v;
            else if (a == "--assets")
                o.assetsDir = *v;
            else if (a == "--input")
                o.inputScript = *v;
            else if (a == "--record")
                o.record = *v;
            else if (a == "--activity")
                o.activity = *v;
            else
                o.screenshot = *v;
        } else {
            // `a` has already lost its attached value: "--foo=1" is reported as "--foo".
            error = "unknown option \"" + a + "\" (see booster --help)";
            return std::nullopt;
        }
        // Catches a flag such as "--fps=1": its branch has run and set the field, but never called
        // value(). The half-filled Options is dropped with the return.
        if (attached && !tookValue) {
            error = a + " takes no value";
            return std::nullopt;
        }
    }
    if (o.verbose && o.quiet) {
        error = "--verbose and --quiet cannot be used together";
        return std::nullopt;
    }
    if (o.inputScript && o.record) {
        error = "--input and --record cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace booster::app
