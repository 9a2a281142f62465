#pragma once
// The window sizes the window tests go through, from the smallest the window allows to
// 1400 x 1000, and what a chart's qualifier label must show at each.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QSize>
#include <algorithm>
#include <string>
#include <vector>

#include "mainwindow/ChartPicture.h"

namespace mwtest {

// The window sizes to try: from the smallest the window allows to 1400 x 1000, in even steps of
// at most 40 pixels each way, and the sizes of the reports.
inline std::vector<QSize> WindowSizesToTry(QSize smallest) {
  auto run = [](int from, int to) {
    std::vector<int> values;
    const int steps = std::max(1, (to - from + 39) / 40);
    for (int k = 0; k <= steps; ++k) values.push_back(from + (to - from) * k / steps);
    return values;
  };
  std::vector<QSize> sizes;
  for (int w : run(smallest.width(), 1400))
    for (int h : run(smallest.height(), 1000)) sizes.emplace_back(w, h);
  for (QSize s : {QSize(900, 500), QSize(760, 540), QSize(900, 550), QSize(750, 500)})
    if (s.width() >= smallest.width() && s.height() >= smallest.height()) sizes.push_back(s);
  return sizes;
}

// What is wrong with a qualifier label as it shows its text: a font smaller than the charts'
// tick labels, a line wider than the label, more lines than its height holds (one always shows),
// or a text that is not shown whole, nor cut with an ellipsis with the whole of it as the tool tip.
inline std::vector<std::string> QualifierFaults(const MainForm::QualifierLabel& q) {
  std::vector<std::string> faults;
  const std::string name = q.objectName().toStdString();
  const QString text = q.text().simplified();
  if (QFontInfo(q.font()).pointSizeF() < q.SmallestPoints() - 0.01)
    faults.push_back(name + ": written at " + std::to_string(QFontInfo(q.font()).pointSizeF()) +
                     " points, smaller than the tick labels' " +
                     std::to_string(q.SmallestPoints()));
  const QFontMetricsF metrics(q.font());
  const QStringList& lines = q.ShownLines();
  for (const QString& line : lines)
    if (metrics.horizontalAdvance(line) > q.contentsRect().width() + 0.5)
      faults.push_back(name + ": \"" + line.toStdString() + "\" is wider than the label");
  if (lines.size() > 1 && lines.size() * metrics.lineSpacing() > q.contentsRect().height() + 0.5)
    faults.push_back(name + ": " + std::to_string(lines.size()) + " lines in a label " +
                     std::to_string(q.contentsRect().height()) + " high");
  const QString shown = lines.join(QLatin1Char(' ')).simplified();
  if (shown == text) {
    if (!q.toolTip().isEmpty()) faults.push_back(name + ": a tool tip on a whole text");
  } else if (!shown.endsWith(QChar(0x2026)) || !text.startsWith(shown.chopped(1).trimmed()) ||
             q.toolTip().simplified() != text) {
    faults.push_back(name + ": shows \"" + shown.toStdString() + "\" of \"" + text.toStdString() +
                     "\"");
  }
  return faults;
}

}  // namespace mwtest
