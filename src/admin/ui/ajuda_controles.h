#pragma once

class QWidget;

// The right button on an administration screen, its buttons, captions and lists pops up the help menu
// for that control (the control's help topic, or the whole help of the operation).
void InstalarAjudaControles(QWidget* form);
