#include "langupdate/multilang/qt/qtformstrings.h"

#include "langupdate/multilang/formcomponent.h"
#include "langupdate/multilang/multilang.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString toQ(const std::u16string& s) {
    return QString::fromStdU16String(s);
}
std::u16string fromQ(const QString& s) {
    return s.toStdU16String();
}

QTabWidget* tabWidgetOfPage(const QObject* o) {
    auto* w = qobject_cast<const QWidget*>(o);
    if (!w) return nullptr;
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return (tabs && tabs->indexOf(const_cast<QWidget*>(w)) >= 0) ? tabs : nullptr;
}

bool isSubMenu(const QMenu* menu) {
    for (QObject* o : menu->menuAction()->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return true;
    return false;
}

std::string defaultClassName(const QObject* o) {
    // most derived Qt classes first
    if (qobject_cast<const QRadioButton*>(o)) return "TTntRadioButton";
    if (qobject_cast<const QCheckBox*>(o)) return "TTntCheckBox";
    if (qobject_cast<const QToolButton*>(o)) return "TTntSpeedButton";
    if (qobject_cast<const QPushButton*>(o)) return "TTntButton";
    if (qobject_cast<const QLabel*>(o)) return "TTntLabel";
    if (qobject_cast<const QGroupBox*>(o)) return "TTntGroupBox";
    if (qobject_cast<const QComboBox*>(o)) return "TTntComboBox";
    if (qobject_cast<const QLineEdit*>(o)) return "TTntEdit";
    if (qobject_cast<const QListWidget*>(o)) return "TTntListBox";
    if (qobject_cast<const QTreeWidget*>(o)) return "TTntListView";
    if (qobject_cast<const QTableWidget*>(o)) return "TTntDBGrid";
    if (qobject_cast<const QPlainTextEdit*>(o)) return "TTntMemo";
    if (qobject_cast<const QTextEdit*>(o)) return "TTntRichEdit";
    if (qobject_cast<const QTabWidget*>(o)) return "TTntPageControl";
    if (qobject_cast<const QTabBar*>(o)) return "TTntTabControl";
    if (qobject_cast<const QStatusBar*>(o)) return "TTntStatusBar";
    if (qobject_cast<const QToolBar*>(o)) return "TTntToolBar";
    if (qobject_cast<const QMenuBar*>(o)) return "TTntMainMenu";
    if (auto* m = qobject_cast<const QMenu*>(o)) return isSubMenu(m) ? "TTntMenuItem" : "TTntPopupMenu";
    if (qobject_cast<const QAction*>(o)) return "TTntMenuItem";
    if (tabWidgetOfPage(o)) return "TTntTabSheet";
    if (qobject_cast<const QFrame*>(o)) return "TTntPanel";
    return {};
}

std::string formClassName(const QObject* o) {
    std::string name = o->metaObject()->className();
    const auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

QList<QAction*> menuActions(const QObject* o) {
    if (auto* bar = qobject_cast<const QMenuBar*>(o)) return bar->actions();
    if (auto* menu = qobject_cast<const QMenu*>(o)) return menu->actions();
    return {};
}

QString actionName(const QAction* a) {
    if (!a->objectName().isEmpty()) return a->objectName();
    return a->menu() ? a->menu()->objectName() : QString();
}

std::vector<std::unique_ptr<MLComponent>> menuItemsOf(const QObject* o);

// One item of a menu.
class QtMenuItem : public MLComponent {
public:
    explicit QtMenuItem(QAction* a) : a_(a) {}
    std::string className() const override { return {}; }
    std::string name() const override { return actionName(a_).toStdString(); }
    std::vector<std::unique_ptr<MLComponent>> components() override { return {}; }
    bool getText(const std::string& property, std::u16string& value) override {
        if (property == "Caption")
            value = fromQ(a_->text());
        else if (property == "Hint")
            value = fromQ(a_->statusTip());
        else
            return false;
        return true;
    }
    bool setText(const std::string& property, const std::u16string& value) override {
        if (property == "Caption")
            a_->setText(toQ(value));
        else if (property == "Hint")
            a_->setStatusTip(toQ(value));
        else
            return false;
        return true;
    }
    std::vector<std::unique_ptr<MLComponent>> menuItems() override {
        return a_->menu() ? menuItemsOf(a_->menu()) : std::vector<std::unique_ptr<MLComponent>>{};
    }

private:
    QAction* a_;
};

std::vector<std::unique_ptr<MLComponent>> menuItemsOf(const QObject* o) {
    std::vector<std::unique_ptr<MLComponent>> items;
    for (QAction* a : menuActions(o))
        if (!a->isSeparator() && !actionName(a).isEmpty()) items.push_back(std::make_unique<QtMenuItem>(a));
    return items;
}

QList<QRadioButton*> radioItems(const QGroupBox* box) {
    return box->findChildren<QRadioButton*>(QString(), Qt::FindChildrenRecursively);
}

// Any object of a form, the form itself included.
class QtComponent : public MLComponent {
public:
    QtComponent(QObject* o, bool top) : o_(o), top_(top) {}

    std::string className() const override {
        const QVariant v = o_->property("mlClassName");
        if (v.isValid()) return v.toString().toStdString();
        if (top_) return formClassName(o_);
        const QString n = o_->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || n.startsWith(QLatin1String("_q_")))
            return {};
        return defaultClassName(o_);
    }

    std::string name() const override { return o_->objectName().toStdString(); }

    std::vector<std::unique_ptr<MLComponent>> components() override {
        std::vector<std::unique_ptr<MLComponent>> out;
        // what these widgets hold are their own parts (scroll buttons, line edits), not the form's
        if (qobject_cast<QTabBar*>(o_) || qobject_cast<QComboBox*>(o_) || qobject_cast<QAbstractSpinBox*>(o_))
            return out;
        for (QObject* child : o_->children())
            out.push_back(std::make_unique<QtComponent>(child, false));
        return out;
    }

    bool getText(const std::string& property, std::u16string& value) override {
        QString s;
        if (!access(property, &s, nullptr)) return false;
        value = fromQ(s);
        return true;
    }

    bool setText(const std::string& property, const std::u16string& value) override {
        const QString s = toQ(value);
        return access(property, nullptr, &s);
    }

    bool getItems(const std::string& collection, std::vector<std::u16string>& items) override {
        QStringList list;
        if (!itemList(collection, list)) return false;
        items.clear();
        for (const QString& s : list)
            items.push_back(fromQ(s));
        return true;
    }

    void setItem(const std::string& collection, std::size_t index, const std::u16string& value) override {
        const int i = static_cast<int>(index);
        const QString s = toQ(value);
        if (collection == "Items") {
            if (auto* c = qobject_cast<QComboBox*>(o_))
                c->setItemText(i, s);
            else if (auto* l = qobject_cast<QListWidget*>(o_))
                l->item(i)->setText(s);
            else if (auto* g = qobject_cast<QGroupBox*>(o_))
                radioItems(g).at(i)->setText(s);
        } else if (collection == "Columns") {
            if (auto* t = qobject_cast<QTreeWidget*>(o_))
                t->headerItem()->setText(i, s);
            else if (auto* t = qobject_cast<QTableWidget*>(o_)) {
                if (!t->horizontalHeaderItem(i)) t->setHorizontalHeaderItem(i, new QTableWidgetItem);
                t->horizontalHeaderItem(i)->setText(s);
            }
        } else if (collection == "Tabs") {
            if (auto* b = qobject_cast<QTabBar*>(o_)) b->setTabText(i, s);
        } else if (collection == "Lines") {
            QStringList lines;
            if (!itemList(collection, lines) || i >= lines.size()) return;
            lines[i] = s;
            if (auto* p = qobject_cast<QPlainTextEdit*>(o_))
                p->setPlainText(lines.join(u'\n'));
            else if (auto* e = qobject_cast<QTextEdit*>(o_))
                e->setPlainText(lines.join(u'\n'));
        }
    }

    std::vector<std::unique_ptr<MLComponent>> menuItems() override { return menuItemsOf(o_); }

private:
    // Reads the property into *get or sets it from *set; false when the object has none.
    bool access(const std::string& property, QString* get, const QString* set) {
        auto io = [&](auto getter, auto setter) {
            if (get) *get = getter();
            if (set) setter(*set);
            return true;
        };
        auto* w = qobject_cast<QWidget*>(o_);
        if (property == "Hint") {
            if (auto* a = qobject_cast<QAction*>(o_))
                return io([&] { return a->statusTip(); }, [&](const QString& s) { a->setStatusTip(s); });
            if (w) return io([&] { return w->toolTip(); }, [&](const QString& s) { w->setToolTip(s); });
            return false;
        }
        if (property == "Caption") {
            if (top_ && w)
                return io([&] { return w->windowTitle(); }, [&](const QString& s) { w->setWindowTitle(s); });
            if (QTabWidget* tabs = tabWidgetOfPage(o_)) {
                const int i = tabs->indexOf(w);
                return io([&] { return tabs->tabText(i); },
                          [&](const QString& s) { tabs->setTabText(i, s); });
            }
            if (auto* b = qobject_cast<QAbstractButton*>(o_))
                return io([&] { return b->text(); }, [&](const QString& s) { b->setText(s); });
            if (auto* l = qobject_cast<QLabel*>(o_))
                return io([&] { return l->text(); }, [&](const QString& s) { l->setText(s); });
            if (auto* g = qobject_cast<QGroupBox*>(o_))
                return io([&] { return g->title(); }, [&](const QString& s) { g->setTitle(s); });
            if (auto* a = qobject_cast<QAction*>(o_))
                return io([&] { return a->text(); }, [&](const QString& s) { a->setText(s); });
            if (auto* m = qobject_cast<QMenu*>(o_))
                return io([&] { return m->title(); }, [&](const QString& s) { m->setTitle(s); });
            return false;
        }
        if (property == "Text") {
            if (auto* c = qobject_cast<QComboBox*>(o_))
                return io(
                    [&] { return c->currentText(); },
                    [&](const QString& s) { c->isEditable() ? c->setEditText(s) : c->setCurrentText(s); });
            if (auto* e = qobject_cast<QLineEdit*>(o_))
                return io([&] { return e->text(); }, [&](const QString& s) { e->setText(s); });
            return false;
        }
        return false;
    }

    bool itemList(const std::string& collection, QStringList& out) const {
        out.clear();
        if (collection == "Items") {
            if (auto* c = qobject_cast<QComboBox*>(o_)) {
                for (int i = 0; i < c->count(); ++i)
                    out << c->itemText(i);
                return true;
            }
            if (auto* l = qobject_cast<QListWidget*>(o_)) {
                for (int i = 0; i < l->count(); ++i)
                    out << l->item(i)->text();
                return true;
            }
            if (auto* g = qobject_cast<QGroupBox*>(o_)) {
                for (QRadioButton* r : radioItems(g))
                    out << r->text();
                return true;
            }
        } else if (collection == "Columns") {
            if (auto* t = qobject_cast<QTreeWidget*>(o_)) {
                for (int i = 0; i < t->columnCount(); ++i)
                    out << t->headerItem()->text(i);
                return true;
            }
            if (auto* t = qobject_cast<QTableWidget*>(o_)) {
                for (int i = 0; i < t->columnCount(); ++i)
                    out << (t->horizontalHeaderItem(i) ? t->horizontalHeaderItem(i)->text() : QString());
                return true;
            }
        } else if (collection == "Tabs") {
            if (auto* b = qobject_cast<QTabBar*>(o_)) {
                for (int i = 0; i < b->count(); ++i)
                    out << b->tabText(i);
                return true;
            }
        } else if (collection == "Lines") {
            QString text;
            if (auto* p = qobject_cast<QPlainTextEdit*>(o_))
                text = p->toPlainText();
            else if (auto* e = qobject_cast<QTextEdit*>(o_))
                text = e->toPlainText();
            else
                return false;
            if (!text.isEmpty()) out = text.split(u'\n');
            return true;
        }
        return false;
    }

    QObject* o_;
    bool top_;
};

} // namespace

std::unique_ptr<MLComponent> mlWrapObject(QObject* object, bool top) {
    return object ? std::make_unique<QtComponent>(object, top) : nullptr;
}

bool readFormStringsOf(langFile& lf, QWidget* form, int language, const std::string& name, bool unicode) {
    auto comp = mlWrapObject(form, true);
    return unicode ? lf.readFormStringsW(comp.get(), language, name)
                   : lf.readFormStrings(comp.get(), language, name);
}

bool readFormStrings(langFile& lf, QWidget* form, const std::string& name) {
    return readFormStringsOf(lf, form, lf.getLanguage(), name, false);
}

bool readFormStrings(langFile& lf, QWidget* form, int language, const std::string& name) {
    return readFormStringsOf(lf, form, language, name, false);
}

bool readFormStringsW(langFile& lf, QWidget* form, const std::string& name) {
    return readFormStringsOf(lf, form, lf.getLanguage(), name, true);
}

bool writeFormStrings(langFile& lf, QWidget* form, const std::string& name) {
    auto comp = mlWrapObject(form, true);
    return lf.writeFormStrings(comp.get(), name);
}

bool writeFormStringsW(langFile& lf, QWidget* form, const std::string& name) {
    auto comp = mlWrapObject(form, true);
    return lf.writeFormStringsW(comp.get(), name);
}

bool ML_ReadComponents(QWidget* form) {
    auto comp = mlWrapObject(form, true);
    return ML_ReadComponents(comp.get());
}

bool ML_WriteComponents(QWidget* form) {
    auto comp = mlWrapObject(form, true);
    return ML_WriteComponents(comp.get());
}
