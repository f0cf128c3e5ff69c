#include "app/Links.h"

#include "app/MainF.h"

namespace links {
QWidget* NewGraphWindow(TMDIMainF*) { return nullptr; }
QWidget* GraphWindow() { return nullptr; }
void DrawGraph() {}
std::vector<std::pair<int, QMenu*>> GraphMenus(QWidget*) { return {}; }
void SaveBitmapAs() {}
void CreateDialogs(TMDIMainF*) {}
int ShowScaleDialog() { return 0; }
int ShowGridDialog() { return 0; }
void AutoScaleAll() {}
void AutoScaleXYL() {}
void ShowCalculator() {}
void OpenDataFile(const std::string&) {}
void ReadGraphFile(const std::string&) {}
bool SaveGraphAs() { return false; }
void SaveData(SeriesRecord&) {}
}  // namespace links
