#include "platform/services/Services.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace booster {

std::size_t ServiceLog::count(const std::string& prefix) const {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that does not scan the rest of the string.
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// ------------------------------------------------------------------------------------------

void RecordingAdService::addListener(AdListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void RecordingAdService::removeListener(AdListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void RecordingAdService::initialize(const std::string& gameId, bool testMode) {
    log_.calls.push_back("initialize " + gameId + " " + (testMode ? "true" : "false"));
    initialized_ = true;
    framesSinceInit_ = 0;
}

bool RecordingAdService::isReady(const std::string&) const { return initialized_ && framesSinceInit_ >= readyAfterFrames; }

void RecordingAdService::show(const std::string& placement) {
    log_.calls.push_back("show " + placement);
    // Listeners may add or remove themselves while being called, so the loops run over a copy. One
    // removed midway still gets its remaining calls and must stay alive until show() returns.
    auto ls = listeners_;
    for (auto* l : ls) l->onAdStarted(placement);
    for (auto* l : ls) l->onAdFinished(placement);
}

void RecordingAdService::advance() {
    if (!initialized_) return;
    bool wasReady = isReady({});
    ++framesSinceInit_;
    // Tells listeners only on the frame that crosses the threshold: with readyAfterFrames at 3,
    // the third advance() after initialize().
    if (!wasReady && isReady({}))
        for (auto* l : std::vector<AdListener*>(listeners_)) l->onAdReady("video");
}

// ------------------------------------------------------------------------------------------

LocalLeaderboard::LocalLeaderboard(std::filesystem::path directory, ServiceLog* log, std::string player)
    : log_(log), player_(std::move(player)) {
    // Without a directory file_ stays empty, which write() takes as the sign to keep the table in
    // memory only.
    if (!directory.empty()) {
        file_ = directory / "highscores.json";
        read();
    }
}

void LocalLeaderboard::read() {
    std::ifstream in(file_, std::ios::binary);
    // A table that cannot be opened, as on a first run, is simply an empty one.
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string place = "/";  // where in the document reading stopped, for the warning
    try {
        auto j = parseJson(ss.str(), file_.string());
        place = "/boards";
        for (auto& [board, list] : j.at("boards").items()) {
            std::size_t i = 0;
            for (auto& e : list) {
                // Set before the row is read, so a bad third row of HighScore is reported as
                // /boards/HighScore/2.
                place = "/boards/" + board + "/" + std::to_string(i++);
                // Tables from before runs were kept have no "run": those rows stand alone.
                entries_.push_back({board,
                                    {e.at("player").get<std::string>(), e.at("score").get<std::int64_t>(),
                                     e.contains("run") ? e.at("run").get<std::int64_t>() : 0}});
            }
        }
    } catch (const std::exception& e) {
        // A damaged table is set aside, never silently overwritten; nor is an earlier copy.
        entries_.clear();
        std::string error;
        auto aside = files::setAside(file_, false, error);
        log::warn("high-score table " + file_.string() + " could not be read at " + place + " (" + e.what() +
                  (aside.empty() ? "); it could not be set aside either (" + error + ")"
                                 : "); moved to " + aside.string()));
    }
}

void LocalLeaderboard::write() const {
    if (file_.empty()) return;
    nlohmann::json j;
    j["boards"] = nlohmann::json::object();
    for (auto& [board, e] : entries_) {
        nlohmann::json row{{"player", e.player}, {"score", e.score}};
        // Left out when 0, which read() restores for a row without one.
        if (e.run != 0) row["run"] = e.run;
        j["boards"][board].push_back(std::move(row));
    }
    // A login name need not be UTF-8; its bad bytes are written as U+FFFD rather than throwing.
    std::string error;
    try {
        error = files::writeAtomically(
            file_, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    } catch (const std::exception& e) {
        error = e.what();  // a score is never worth ending the game for
    }
    if (error.empty()) {
        // A success rearms the warning, so a disk that stays full is reported once rather than at
        // every score.
        warned_ = false;
    } else if (!warned_) {
        warned_ = true;
        log::warn("high-score table could not be written to " + file_.string() + ": " + error);
    }
}

void LocalLeaderboard::submitScore(const std::string& board, std::int64_t score) {
    if (log_) log_->calls.push_back("submit " + board + " " + std::to_string(score));
    entries_.push_back({board, {player_, score}});
    keepBest();
    write();
}

// Keeps the best of each board only.
void LocalLeaderboard::keepBest() {
    // The sort is stable and new rows are added at the back, so among equal scores the earlier one
    // stays ahead. topScores() and the cut below both depend on this order.
    std::stable_sort(entries_.begin(), entries_.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.score > b.second.score;
    });
    std::vector<std::pair<std::string, ScoreEntry>> kept;
    for (auto& e : entries_) {
        auto n = std::count_if(kept.begin(), kept.end(), [&](auto& k) { return k.first == e.first; });
        if (static_cast<std::size_t>(n) < kKept) kept.push_back(e);
    }
    entries_ = std::move(kept);
}

void LocalLeaderboard::submitRunScore(const std::string& board, std::int64_t run, const std::string& player,
                                      std::int64_t score) {
    // Run 0 means no run: such submissions never share a row, and they go under the service's own
    // player name.
    if (run == 0) return submitScore(board, score);
    if (log_) log_->calls.push_back("submit " + board + " " + std::to_string(score));
    auto row = std::find_if(entries_.begin(), entries_.end(),
                            [&](auto& e) { return e.first == board && e.second.run == run; });
    // The score is a running total, so it replaces the old one even when lower, and the row keeps
    // its name. A run whose row was dropped from the table gets a new one here.
    if (row != entries_.end())
        row->second.score = score;
    else
        entries_.push_back({board, {player.empty() ? player_ : player, score, run}});
    keepBest();
    write();
}

std::optional<ScoreEntry> LocalLeaderboard::runEntry(const std::string& board, std::int64_t run) const {
    for (auto& [b, e] : entries_)
        if (b == board && e.run == run && run != 0) return e;
    return std::nullopt;
}

void LocalLeaderboard::renameRun(const std::string& board, std::int64_t run, const std::string& player) {
    const std::string& name = player.empty() ? player_ : player;
    bool changed = false;
    for (auto& [b, e] : entries_)
        if (b == board && e.run == run && run != 0 && e.player != name) {
            e.player = name;
            changed = true;
        }
    // Names play no part in the order, so no new sort is needed, and an unchanged name costs no
    // write.
    if (changed) write();
}

std::int64_t LocalLeaderboard::lastRun() const {
    std::int64_t last = 0;
    for (auto& [b, e] : entries_) last = std::max(last, e.run);
    return last;
}

bool LocalLeaderboard::wouldKeep(const std::string& board, std::int64_t score) const {
    std::size_t rows = 0, better = 0;
    for (auto& [b, e] : entries_)
        if (b == board) {
            ++rows;
            if (e.score >= score) ++better;  // an equal score came first and stays ahead
        }
    // Must agree with keepBest(). With 20 rows and a lowest score of 500, another 500 finds 20 at
    // least as good and is refused; 501 finds at most 19 and stays.
    return rows < kKept || better < kKept;
}

std::vector<ScoreEntry> LocalLeaderboard::topScores(const std::string& board, std::size_t count) const {
    std::vector<ScoreEntry> out;
    // Takes the first rows met, which are the best because of the order keepBest() leaves. An
    // unknown board gives an empty list.
    for (auto& [b, e] : entries_)
        if (b == board && out.size() < count) out.push_back(e);
    return out;
}

// ------------------------------------------------------------------------------------------

bool isOpenableUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    // Taken as unsigned, the bytes of UTF-8 characters lie above 0x7f and pass; as signed ones
    // they would be negative and count as control characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

namespace {
std::string defaultPlayerName() {
    if (const char* u = std::getenv("USER"); u && *u) return u;
    return "Player";
}
}  // namespace

Services::Services(ServicesConfig config) : config_(std::move(config)) {
    // Filled in before the leaderboard is built, which takes the name for its rows.
    if (config_.playerName.empty()) config_.playerName = defaultPlayerName();
    // Both services keep hold of log_, so it must be declared before them in the class: it is then
    // made first and destroyed last.
    ads_ = std::make_unique<RecordingAdService>(log_);
    leaderboards_ = std::make_unique<LocalLeaderboard>(config_.dataDir, &log_, config_.playerName);
}

Services::~Services() = default;

bool Services::openUrl(const std::string& url) {
    // Recorded before the check, so the log also shows addresses that were refused.
    log_.calls.push_back("open " + url);
    if (!isOpenableUrl(url)) {
        log::warn("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // Headless runs report success without opening anything, but only for an address that passed
    // the check.
    if (config_.headless) return true;
    // SDL hands the address to the desktop's handler directly; no shell sees it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn(std::string("could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Services::frameBegin() {
    // Only the recording service counts frames; one put in by setAds() gets no call here unless it
    // derives from it.
    if (auto* rec = dynamic_cast<RecordingAdService*>(ads_.get())) rec->advance();
}

}  // namespace booster
