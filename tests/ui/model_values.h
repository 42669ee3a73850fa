// The model's automata in Qt tests: built with the one family of model
// builders, printed readably by QCOMPARE, and a builder's complaint (made
// through GoogleTest) failing the Qt test function that made it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTest>

#include "files/automaton_file.h"
#include "tests/model/model_builders.h"

namespace kviral {

// An automaton prints as its file text: counts first, then the tables.
inline char* toString(const MealyAutomaton& automaton) {
  return QTest::toString(QString::fromStdString(fileText(automaton)));
}
inline char* toString(const MooreAutomaton& automaton) {
  return QTest::toString(QString::fromStdString(fileText(automaton)));
}

namespace test {

class QtTestFailures final : public testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (result.failed())
      QTest::qFail(result.message(), result.file_name() ? result.file_name() : "",
                   result.line_number());
  }
};

// Outside RUN_ALL_TESTS GoogleTest only records a failure; this passes it on.
inline const bool BuilderFailuresReachQtTest = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new QtTestFailures);
  return true;
}();

}  // namespace test
}  // namespace kviral
