// The preference store of a desktop: a small JSON file of integers under the config folder.
//
// Every set_int rewrites the whole file through a temporary file in the same folder that is
// flushed to disk and then renamed over the old one, so a crash at any moment leaves either the
// old file or the new one; temporary files such a crash leaves are removed at the next start.
// A file that cannot be read or parsed (or that is no regular file, or larger than any
// preference file) is reported once and taken as empty; the next write replaces it. Entries
// that are not integers of the int range are reported once and left out; the others are kept.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/services/services.hpp"
#include "platform/io/report.hpp"

namespace platform {

class XdgPreferences : public engine::PreferenceStore {
public:
    // `path` defaults to config_folder()/preferences.json.
    explicit XdgPreferences(std::optional<std::string> path = std::nullopt, ReportFn report = report_to_stderr);

    std::optional<int> get_int(const std::string& key) const override;
    void set_int(const std::string& key, int value) override;

    const std::string& path() const { return path_; }
    static std::string default_path();

private:
    void load();
    void remove_leftover_temporaries() const;
    bool save(std::string* error) const;

    // A file of a few integers; anything larger is not ours.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    std::string path_;
    ReportFn report_;
    std::map<std::string, int> values_;
    bool write_failure_reported_ = false;
};

}  // namespace platform
