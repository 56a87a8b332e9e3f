// How long the Qt tests wait for an event before they call it missing.
#pragma once

#include <QTest>

namespace pintaro::testing {

// Far beyond what any machine needs: every wait ends as soon as its event comes, so the ceiling
// only decides how long a real fault takes to report, and a loaded machine (twice as many busy
// processes as cores) only makes the tests slower. Qt's own default, 5 s, is an idle machine's.
constexpr int EventCeilingMs = 60000;

} // namespace pintaro::testing

// QTRY_VERIFY and QTRY_COMPARE poll for their condition until Qt's default of 5 s; here, until the
// ceiling above. The _WITH_TIMEOUT forms are Qt's own.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, pintaro::testing::EventCeilingMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected)                                                               \
    QTRY_COMPARE_WITH_TIMEOUT(expr, expected, pintaro::testing::EventCeilingMs)
