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
    root = mkdtemp(tmpl);
    home = root + "/home";
    dist = root + "/dist";
    fs::create_directories(home);
    fs::create_directories(dist);
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    // The program stands in as a script that writes down the arguments it was started with.
    for (const DistributionFile& f : DistributionFiles()) {
      const std::string name = f.name;
      if (name == "Zorb32")
        WriteAll(dist + "/Zorb32", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$ZORBEL_ARGS_OUT\"\n", fs::perms(0755));
      else if (name == "install")
        WriteAll(dist + "/install", "#!/bin/sh\n", fs::perms(0755));
      else
        WriteAll(dist + "/" + name, "content of " + name + "\r\n");
    }
    SetPlatform(&plat);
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
    fs::remove_all(root, ec);
  }

  // Starts the installer from ownDir (the distribution by default) and records every text
  // the directory field shows while the steps run.
  Installer& Start(const std::string& ownDir = "") {
    shell = std::make_unique<FreedesktopShell>();
    installer = std::make_unique<Installer>(*shell, ownDir.empty() ? dist : ownDir);
    installer->repaint = [this] { shown.push_back(installer->view.path); };
    installer->Start();
    return *installer;
  }

  void Install(const std::string& path) {
    installer->view.path = path;
    installer->Install();
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> t;
    for (const ShownMessage& m : plat.messages) t.push_back(m.text);
    return t;
  }

  // The texts of the directory field that were progress bars.
  std::vector<std::string> Progress() const {
    std::vector<std::string> bars;
    for (const std::string& s : shown)
      if (!s.empty() && s[0] == '|') bars.push_back(s);
    return bars;
  }

  std::string GroupFolder() const { return root + "/data/applications/zorbel-graphics"; }

  std::string root, home, dist;
  ScriptedPlatform plat;
  std::unique_ptr<FreedesktopShell> shell;
  std::unique_ptr<Installer> installer;
  std::vector<std::string> shown;

private:
  std::map<std::string, std::optional<std::string>> saved_;
};
