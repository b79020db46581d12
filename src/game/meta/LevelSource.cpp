// SPDX-License-Identifier: MIT
#include "game/meta/LevelSource.h"

#include "engine/json/JsonError.h"
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/Resources.h"
#include "game/core/LogUtil.h"

#include <span>
#include <utility>

namespace gf {

namespace {

// Finds the current level's record by trying the downloaded file, then the built-in resource, then
// the generator, and keeps the first that works until the next LoadCurrent. The constructor goes
// through the setters, which put the two default functions in place of empty ones, so the decoder
// and generator are called without a check. The downloader has no default and may be empty.
// Separately, two version lists are compared to choose the levels to download again.
std::optional<LevelData> DecodeWithSerializer(const std::vector<uint8_t>& bytes,
                                              const std::string& fileName) {
    try {
        return ObjectSerializer::Deserialize<LevelData>(std::span<const uint8_t>(bytes), fileName);
    } catch (const JsonError& e) {
        LogUtil::LogError(e.what());
        return std::nullopt;
    }
}

LevelData NoGenerator() {
    LogUtil::LogError("no level generator is set; using an empty level");
    return {};
}

}  // namespace

LevelSource::LevelSource(Decoder decoder, Generator generator) {
    SetDecoder(std::move(decoder));
    SetGenerator(std::move(generator));
}

void LevelSource::SetDecoder(Decoder decoder) {
    _decoder = decoder ? std::move(decoder) : Decoder(DecodeWithSerializer);
}

void LevelSource::SetGenerator(Generator generator) {
    _generator = generator ? std::move(generator) : Generator(NoGenerator);
}

void LevelSource::LoadCurrent(int level, const std::string& downloaded) {
    const std::string n = std::to_string(level);
    std::optional<LevelData> loaded;
    if (FileSystem::Exists(downloaded)) {
        std::string error;
        if (auto bytes = FileSystem::ReadBytes(downloaded, &error)) {
            loaded = _decoder(*bytes, downloaded);
        } else {
            // A failed read is only logged; like a decoder's nullopt it leaves the built-in file
            // to be tried next.
            LogUtil::LogError(error);
        }
    }
    if (!loaded) {
        const std::string resource = "levels/" + n;
        LogUtil::Log("user level assets:" + resource);
        if (auto bytes = Resources::LoadBytes(resource)) loaded = _decoder(*bytes, resource);
    }
    // The generator also runs when files exist but none of them could be decoded.
    _current = loaded ? std::move(*loaded) : _generator();
}

float LevelSource::CurrentDifficulty(int level) const {
    const float difficulty = _current.Difficulty;
    // Zero or a negative difficulty counts as not set: level 25 then gets 2.5.
    if (difficulty > 0.f) return difficulty;
    return static_cast<float>(level) / 10.f;
}

void LevelSource::DownloadRaisedVersions(int numberOfLevels, const std::map<int, int>& oldVersions,
                                         const std::map<int, int>& newVersions) const {
    if (!_downloader) return;
    // Only listed levels can have been raised, so the loop is as long as the list, whatever the count.
    for (const auto& [level, version] : newVersions) {
        // Entries outside 1 to numberOfLevels are skipped even when their version went up.
        if (level < 1 || level > numberOfLevels) continue;
        const auto old = oldVersions.find(level);
        // With old versions {3:1, 4:1} and new ones {3:2, 4:1, 5:1}, levels 3 and 5 are
        // downloaded; 5 was not listed and counts as 0.
        if ((old == oldVersions.end() ? 0 : old->second) < version) _downloader(level);
    }
}

}  // namespace gf
