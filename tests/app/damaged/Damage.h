#pragma once
// The ways a file gets damaged on a phone: cut short by a full disk, overwritten with other bytes,
// edited by hand, restored from an older or a foreign build. Each kind turns a file's bytes into
// damaged bytes, or gives nothing when it does not change that file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace damaged {

struct DamageKind {
    const char* name;
    // `lines`: the file holds one JSON document per line, damaged line by line.
    std::function<std::optional<std::string>(const std::string& bytes, bool lines)> apply;
    // Whether every reader must refuse the result (no reader can make sense of it). The other kinds
    // may be harmless, depending on what the file means.
    bool alwaysBad = false;
    // Large: only tried on one file per reader, it is slow under the sanitizers.
    bool large = false;
    // About the document as a whole, so a refusal has no field to name.
    bool wholeFile = false;
};

const std::vector<DamageKind>& DamageKinds();

}  // namespace damaged
