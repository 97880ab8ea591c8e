// The localisation walkers for Qt menus and dialogs (the text rules are in Localisation.h).
#pragma once

class QMenu;
class QMenuBar;
class QWidget;

// Translates every item of the menu and of its submenus in place; separators and items with an
// empty text are left alone, and so are their submenus.
void TranslateMenu(QMenu* menu);
void TranslateMenu(QMenuBar* menu);

// Translates the window's caption and the texts of its controls (labels, buttons, group boxes),
// in the order of the window's children. Edit fields, combo boxes and spin boxes keep their
// content: it is the user's data. Controls inside plain containers (group boxes, frames) count
// as controls of the window, as they do in a dialog template.
void TranslateDialog(QWidget* window);
