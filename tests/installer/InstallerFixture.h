// A temporary home with its own XDG folders, a distribution folder with every file of the
// distribution, and the scripted platform, for running the installer's steps.
#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedPlatform.h"
#include "installer/FreedesktopShell.h"
#include "installer/Installer.h"

namespace fs = std::filesystem;

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes, fs::perms perms = fs::perms(0644)) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  fs::permissions(path, perms);
}

class InstallerTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zorbel-install-XXXXXX";
    root_ = mkdtemp(tmpl);
    home_ = root_ + "/home";
    dist_ = root_ + "/dist";
    fs::create_directories(home_);
    fs::create_directories(dist_);
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    // The program stands in as a script that writes down the arguments it was started with.
    for (const DistributionFile& f : DistributionFiles()) {
      const std::string name = f.name;
      if (name == "Zorb32")
        WriteAll(dist_ + "/Zorb32", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$ZORBEL_ARGS_OUT\"\n", fs::perms(0755));
      else if (name == "install")
        WriteAll(dist_ + "/install", "#!/bin/sh\n", fs::perms(0755));
      else
        WriteAll(dist_ + "/" + name, "content of " + name + "\r\n");
    }
    SetPlatform(&plat_);
  }

  void TearDown() override {
    SetPlatform(nullptr);
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Starts the installer from ownDir (the distribution by default) and records every text
  // the directory field shows while the steps run.
  Installer& Start(const std::string& ownDir = "") {
    shell_ = std::make_unique<FreedesktopShell>();
    installer_ = std::make_unique<Installer>(*shell_, ownDir.empty() ? dist_ : ownDir);
    installer_->repaint = [this] { shown_.push_back(installer_->view.path); };
    installer_->Start();
    return *installer_;
  }

  void Install(const std::string& path) {
    installer_->view.path = path;
    installer_->Install();
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> t;
    for (const ShownMessage& m : plat_.messages) t.push_back(m.text);
    return t;
  }

  // The texts of the directory field that were progress bars.
  std::vector<std::string> Progress() const {
    std::vector<std::string> bars;
    for (const std::string& s : shown_)
      if (!s.empty() && s[0] == '|') bars.push_back(s);
    return bars;
  }

  // Where the menu entries go, and each entry's path by its desktop-file ID.
  std::string Apps() const { return root_ + "/data/applications"; }
  std::string Entry(const char* id) const { return Apps() + "/" + id; }

  std::string root_, home_, dist_;
  ScriptedPlatform plat_;
  std::unique_ptr<FreedesktopShell> shell_;
  std::unique_ptr<Installer> installer_;
  std::vector<std::string> shown_;

private:
  std::map<std::string, std::optional<std::string>> saved_;
};
