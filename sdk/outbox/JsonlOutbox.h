#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

// An append-only file of events, one JSON object per line:
//   {"seq":N,"time":T,"event":NAME,"fields":{...}}
// Each line goes out in a single write of the whole line, so a crash leaves whole lines only;
// nothing is buffered in the process. The sequence continues from the last whole line of an
// existing file, so numbers stay unique across runs. A file that cannot be opened or written
// is reported once through `onProblem` and the events are dropped: analytics never stop the game.
// The file is never opened through a link, and a file whose numbers are used up (its last seq is
// the largest there is) is left as it is and told, rather than numbered on into negatives.
class JsonlOutbox {
public:
    using Clock = std::function<double()>;
    using Problem = std::function<void(const std::string&)>;

    JsonlOutbox(std::filesystem::path file, Clock clock, Problem onProblem = {});
    ~JsonlOutbox();
    JsonlOutbox(const JsonlOutbox&) = delete;
    JsonlOutbox& operator=(const JsonlOutbox&) = delete;

    void Append(const std::string& event, const nlohmann::json& fields);
    const std::filesystem::path& File() const { return file; }
    long NextSeq() const { return seq; }

private:
    void Report(const std::string& problem);
    void Close();

    std::filesystem::path file;
    Clock clock;
    Problem onProblem;
    int fd = -1;
    long seq = 1;
    bool reported = false;
    bool numbersUsedUp = false;  // the line numbered the largest seq is written
};

}  // namespace sdk
