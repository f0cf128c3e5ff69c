// What the program learns of the machine before its first window: where its configuration
// file is, the class of the screen, whether the condensed font for the graph is installed;
// and the graph settings it starts from.
#pragma once

struct Session;

void PrepareSession(Session& session);
