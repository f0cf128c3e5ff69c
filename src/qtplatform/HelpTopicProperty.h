// The help topic a window or action shows on F1, kept as a property of the object so that a
// dialog, a child window or a menu command carries its own.
#pragma once
#include <QObject>
#include <QVariant>

#include "base/HelpTopic.h"

inline void SetHelpTopic(QObject* o, HelpTopic topic) { o->setProperty("HelpTopic", static_cast<int>(topic)); }

// The object's own topic, if it has one.
inline bool HasHelpTopic(const QObject* o) { return o->property("HelpTopic").isValid(); }
inline HelpTopic OwnHelpTopic(const QObject* o) { return static_cast<HelpTopic>(o->property("HelpTopic").toInt()); }
