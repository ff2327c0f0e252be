#pragma once
// Outside services behind small interfaces: advertising, leaderboards and the system's handler
// for web addresses. The desktop build uses local implementations (an interstitial of the
// game's own, a high-score table in the data directory, SDL's URL opener); headless runs record
// every call so that tests can read them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"

namespace booster {

// Events of the advertising service; the game registers a listener but acts on none of them.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onAdReady(const std::string& /*placement*/) {}
    virtual void onAdError(const std::string& /*message*/) {}
    virtual void onAdStarted(const std::string& /*placement*/) {}
    virtual void onAdFinished(const std::string& /*placement*/) {}
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void addListener(AdListener* listener) = 0;
    virtual void removeListener(AdListener* listener) = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement = {}) const = 0;
    virtual void show(const std::string& placement) = 0;
};

struct ScoreEntry {
    std::string player;
    std::int64_t score = 0;
    // The run of the game the row belongs to (1 and up); 0 for a row of a table written before
    // rows were kept per run, and for submissions that name no run.
    std::int64_t run = 0;
};

class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;
    // No completion callback: whatever the service does with it does not concern the game.
    virtual void submitScore(const std::string& board, std::int64_t score) = 0;
    // Best scores first.
    virtual std::vector<ScoreEntry> topScores(const std::string& board, std::size_t count) const = 0;

    // One row per run: the run's row takes the score (its running total); a run without a row gets
    // one under `player`. Services that keep no runs just submit the score.
    virtual void submitRunScore(const std::string& board, std::int64_t /*run*/, const std::string& /*player*/,
                                std::int64_t score) {
        submitScore(board, score);
    }
    // The run's row, if the table still holds it.
    virtual std::optional<ScoreEntry> runEntry(const std::string& /*board*/, std::int64_t /*run*/) const {
        return std::nullopt;
    }
    // Gives the run's row a name; an empty one gives it the service's own player name back.
    virtual void renameRun(const std::string& /*board*/, std::int64_t /*run*/,
                           const std::string& /*player*/) {}
    // The largest run number of any row (0 when none): new runs are numbered after it.
    virtual std::int64_t lastRun() const { return 0; }
    // Whether a new row with `score` would stay in the table.
    virtual bool wouldKeep(const std::string& /*board*/, std::int64_t /*score*/) const { return true; }
};

// What a headless run did with the outside world, in call order ("initialize 1234567 false",
// "show video", "submit HighScore 1000", "open https://…").
struct ServiceLog {
    std::vector<std::string> calls;
    std::size_t count(const std::string& prefix) const;
};

// The advertising service of headless runs: ready after a few frames, records every call.
class RecordingAdService : public AdService {
public:
    explicit RecordingAdService(ServiceLog& log) : log_(log) {}
    void addListener(AdListener* l) override;
    void removeListener(AdListener* l) override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement = {}) const override;
    void show(const std::string& placement) override;
    void advance();  // one frame passes
    int readyAfterFrames = 3;

private:
    ServiceLog& log_;
    std::vector<AdListener*> listeners_;
    bool initialized_ = false;
    int framesSinceInit_ = 0;
};

// A local high-score table (one file in the data directory; in memory without one).
class LocalLeaderboard : public LeaderboardService {
public:
    LocalLeaderboard(std::filesystem::path directory, ServiceLog* log, std::string player);
    void submitScore(const std::string& board, std::int64_t score) override;
    std::vector<ScoreEntry> topScores(const std::string& board, std::size_t count) const override;
    void submitRunScore(const std::string& board, std::int64_t run, const std::string& player,
                        std::int64_t score) override;
    std::optional<ScoreEntry> runEntry(const std::string& board, std::int64_t run) const override;
    void renameRun(const std::string& board, std::int64_t run, const std::string& player) override;
    std::int64_t lastRun() const override;
    bool wouldKeep(const std::string& board, std::int64_t score) const override;
    static constexpr std::size_t kKept = 20;

private:
    void keepBest();
    void read();
    void write() const;
    std::filesystem::path file_;
    mutable bool warned_ = false;  // a failed write was reported and none has succeeded since
    ServiceLog* log_;
    std::string player_;
    std::vector<std::pair<std::string, ScoreEntry>> entries_;
};

struct ServicesConfig {
    bool headless = true;
    std::filesystem::path dataDir;  // empty: nothing written
    std::string playerName;         // shown in the local high-score table; the user's name by default
    bool desktop = true;            // false when the game runs as its phone version
};

class Services : public Subsystem {
public:
    explicit Services(ServicesConfig config);
    ~Services() override;

    AdService& ads() { return *ads_; }
    LeaderboardService& leaderboards() { return *leaderboards_; }
    // Opens a web address with the system's handler, never through a shell. Only http and https
    // addresses are opened; false for anything else or when the system refuses.
    bool openUrl(const std::string& url);
    bool isDesktop() const { return config_.desktop; }
    const ServiceLog& log() const { return log_; }
    ServiceLog& log() { return log_; }
    // Replaces the advertising service (the desktop interstitial is set up by the game).
    void setAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }

    void frameBegin() override;

private:
    ServicesConfig config_;
    ServiceLog log_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<LeaderboardService> leaderboards_;
};

// True for an address that may be handed to the system: http(s), no spaces or control characters.
bool isOpenableUrl(const std::string& url);

}  // namespace booster
