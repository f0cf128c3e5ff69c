// The topics of the help file.  Each is an anchor of Zorb32.hlp named by its number, so the
// numbers are part of that file and do not change.
#pragma once
#include <cstdint>

enum class HelpTopic : int32_t {
  Contents = 100,
  Calculator = 150,
  Overview = 200,
  GettingStarted = 300,
  DataWindows = 400,
  Files = 500,
  Graph = 550,
  GraphType = 600,
  Grid = 700,
  WindowMenu = 800,
  Titles = 900,
  LogScale = 1000,
  MathMenu = 1100,
  OperateOnCells = 1120,
  FillCells = 1140,
  XYOperations = 1160,
  Preferences = 1200,
  Printing = 1300,
  RegressionFit = 1400,
  Scale = 1500,
};

inline constexpr HelpTopic kAllHelpTopics[] = {
    HelpTopic::Contents,    HelpTopic::Calculator,     HelpTopic::Overview,      HelpTopic::GettingStarted,
    HelpTopic::DataWindows, HelpTopic::Files,          HelpTopic::Graph,         HelpTopic::GraphType,
    HelpTopic::Grid,        HelpTopic::WindowMenu,     HelpTopic::Titles,        HelpTopic::LogScale,
    HelpTopic::MathMenu,    HelpTopic::OperateOnCells, HelpTopic::FillCells,     HelpTopic::XYOperations,
    HelpTopic::Preferences, HelpTopic::Printing,       HelpTopic::RegressionFit, HelpTopic::Scale,
};
