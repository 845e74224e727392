#pragma once

#include <QJsonObject>
#include <QList>

#include <functional>

class QObject;
class QWidget;

// The inputs of a page, read and written by object name. Every input of a
// calculator page (text field, combo box, check box, radio button) carries a
// name unique within its page; the values are kept in a JSON object keyed by
// those names: a field's text as a string, a combo box's choice as
// {"index": n, "text": "..."}, a check or radio button's state as a bool.
namespace PageInputs {

// The current values of every named input of page.
QJsonObject capture(const QWidget *page);

// Brings the named inputs of page to values. Choices come first, through
// the controls' normal signals, so the page reacts as to a user's choice (a
// radio button is clicked); then the texts. Entries of the wrong type and
// names the page does not have are left alone.
void restore(QWidget *page, const QJsonObject &values);

// Every named input of page, in widget-tree order: what capture() reads.
QList<QWidget *> inputs(const QWidget *page);

// Calls onChange whenever one of page's inputs changes, with context as the
// connections' context object.
void watch(const QWidget *page, const QObject *context, const std::function<void()> &onChange);

} // namespace PageInputs
