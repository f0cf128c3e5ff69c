// The scripted platform that every test below the session runs against.
#pragma once
#include "ScriptedPlatform.h"

ScriptedPlatform& TestPlatform();

// Empties the platform's records and queues and installs it.
void ResetTestPlatform();

// The fresh state of the fixture a test runner links (layer_main.cpp calls it before every
// test); each fixture defines it.
void ResetTestState();
