// The settings file through the Windows profile functions
// (GetPrivateProfileString / WritePrivateProfileString).
#pragma once

#include <string>

#include "base/SettingsStore.h"

namespace orvalink {

class ProfileStore : public ISettingsStore {
public:
    // path: the full path of the ini file.
    explicit ProfileStore(std::string path);

    bool Existed() const override { return existed_; }
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    bool Flush() override;

private:
    std::string path_;
    bool existed_ = false;
};

}  // namespace orvalink
