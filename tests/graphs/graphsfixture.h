#pragma once
// The graph tests' helpers around the hand-worked calculated pipe (zone
// "Frana", pipe "S1": see handWorkedPipe() in tests/calculatedpipe.cpp for
// its surveys and the values worked by hand).
#include "calculatedpipe.h"
#include "testsupport.h"

#include "archive/insdati.h"
#include "platform/registry.h"

#include "common/graphstate.h"
#include "common/programvalues.h"
#include "common/quotedrecords.h"
#include "common/paths.h"
#include "readings/calculation.h"
#include "readings/recordcam.h"
#include "readings/recordelab.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <cmath>

namespace graphtest {

inline constexpr const char *Zone = "Frana";
inline constexpr const char *Pipe = "S1";

// A result record written by hand: depth and resultant (m), azimuth.
inline RecordElab elabRecord(float depth, float ris, float az = 0)
{
    return resultRecord(depth, 0, 0, ris, az);
}

// An index line of the hand-worked pipe's kind.
inline QByteArray q28Record(const QString &date, const QString &origin, int number)
{
    return quotedLine(indexRecord(date, origin, number)).toLatin1() + "\r\n";
}

} // namespace graphtest
