#pragma once
// The names screen readers give the controls of a form. A control is named
// by the label beside it: the label becomes its buddy (the "labelled by"
// relation readers follow) and its text the control's accessible name. On
// Linux, Qt names a drop-down list by its current text, so the relation is
// what tells a reader what the list is for; a list with no label on screen
// gets an unseen one that carries the relation.

class QLabel;
class QString;
class QWidget;

namespace shell {

// `label` names `control`; `spoken`, when given, is the name both speak
// (a label that reads "Day" above a group's list may say "Start Day").
void nameByLabel(QWidget *control, QLabel *label, const QString &spoken);
void nameByLabel(QWidget *control, QLabel *label);
// Names `control`, which has no label on screen, `name`; returns the unseen
// label that carries the relation.
QLabel *nameWithoutLabel(QWidget *control, const QString &name);

} // namespace shell
