// SPDX-License-Identifier: MIT
#pragma once

#include "game/data/LevelData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gf {

// Where the current level's record comes from: a downloaded file, else the built-in file, else
// the generator; and which levels are fetched again when the configuration raises their version.
class LevelSource {
public:
    // Decodes a level file; nullopt means the file must not be used (the next source is tried).
    using Decoder = std::function<std::optional<LevelData>(const std::vector<uint8_t>& bytes,
                                                           const std::string& fileName)>;
    // Makes a level when neither a downloaded nor a built-in file exists.
    using Generator = std::function<LevelData()>;
    using Downloader = std::function<void(int level)>;

    // Empty functions take the defaults: the object serializer (errors logged) and an empty level
    // with a logged error.
    LevelSource(Decoder decoder, Generator generator);

    void SetDecoder(Decoder decoder);
    void SetGenerator(Generator generator);
    void SetDownloader(Downloader downloader) { _downloader = std::move(downloader); }

    // Level `level` from the first source that works; `downloaded` is where its download would be.
    void LoadCurrent(int level, const std::string& downloaded);
    const LevelData& Current() const { return _current; }
    // The record's own difficulty, else one tenth of the level's number.
    float CurrentDifficulty(int level) const;

    // Downloads every level from 1 to `numberOfLevels` whose version went up (a missing one is 0).
    void DownloadRaisedVersions(int numberOfLevels, const std::map<int, int>& oldVersions,
                                const std::map<int, int>& newVersions) const;

private:
    Decoder _decoder;
    Generator _generator;
    Downloader _downloader;
    LevelData _current;
};

}  // namespace gf
