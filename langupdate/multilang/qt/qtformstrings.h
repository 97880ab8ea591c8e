// Form walk of langFile over Qt widgets. A component is found by its object name (the names of
// the forms' components: "BtOK", "mnuAutorotate"...) and recognised by the component class it
// stands for:
//   QPushButton TTntButton, QToolButton TTntSpeedButton, QRadioButton TTntRadioButton,
//   QCheckBox TTntCheckBox, QLabel TTntLabel, QGroupBox TTntGroupBox, QComboBox TTntComboBox,
//   QLineEdit TTntEdit, QListWidget TTntListBox, QTreeWidget TTntListView, QTableWidget
//   TTntDBGrid, QPlainTextEdit TTntMemo, QTextEdit TTntRichEdit, QTabWidget TTntPageControl and
//   its pages TTntTabSheet, QTabBar TTntTabControl, QStatusBar TTntStatusBar, QToolBar
//   TTntToolBar, QFrame TTntPanel, QMenuBar TTntMainMenu, a QMenu of its own TTntPopupMenu (one
//   inside a menu TTntMenuItem), QAction TTntMenuItem.
// The dynamic property "mlClassName" on an object names another class (for instance "TAction" for
// an action that is translated by itself, "TTntRadioGroup" for a group box whose radio buttons are
// its items). The form's class name is its meta-object class name without namespace, so a form
// class needs Q_OBJECT (or the property). Objects without a name, and Qt's own "qt_" objects, are
// walked through but not translated; the inner parts of tab bars, combo boxes and spin boxes are
// not walked. Menu items are the named, non-separator actions of a menu (a sub-menu's item takes
// the menu's name). Hints are tool tips (status tips for actions and menu items).
#pragma once

#include "langupdate/multilang/langfile.h"

#include <memory>
#include <string>

class MLComponent;
class QObject;
class QWidget;

// The component view of a form (or of any object) for the walk.
std::unique_ptr<MLComponent> mlWrapObject(QObject* object, bool top);

bool readFormStringsOf(langFile& lf, QWidget* form, int language, const std::string& name, bool unicode);
bool readFormStrings(langFile& lf, QWidget* form, const std::string& name);
bool readFormStrings(langFile& lf, QWidget* form, int language, const std::string& name);
bool readFormStringsW(langFile& lf, QWidget* form, const std::string& name);
bool writeFormStrings(langFile& lf, QWidget* form, const std::string& name);
bool writeFormStringsW(langFile& lf, QWidget* form, const std::string& name);

// The global functions on glbLangFile for Qt forms.
bool ML_ReadComponents(QWidget* form);
bool ML_WriteComponents(QWidget* form);
