// The contract between the shell and its modules (made by the module library): four interfaces
// of virtual operations only. The shell holds a module as IModule* and reaches the others by
// dynamic_cast, which gives null when the module does not implement one.
//
//   IModule    release()        the module frees itself; the pointer is not used afterwards
//              setParent(w)     once, right after creation, with the shell's container panel
//              show(b)          shows (true) or hides (false) the module in its parent
//   IMainMenu  mergeMenu(m, n)  merges the module's menus into the shell's main menu; a repeated
//                               merge must be accepted
//              unmergeMenu(m)   removes them again
//   IArrange   arrange(l, p, c) the shell's module buttons: left edge of the first, distance from
//                               one to the next, number of buttons; the module may align with them
//   IGrouped   (marker)         modules of the group stay visible beside each other
//
// Menus are merged by group index, the dynamic property "groupIndex" (int) of each top-level
// action of the menu bar: the shell's own items carry 50; a module's item goes before the first
// item with a higher index.
#pragma once

class QMenuBar;
class QWidget;

// Module numbers.
enum EModules { modNone = 0, modProducts = 1, modTender = 2, modUValue = 3, modCutgen = 4, modWallgen = 5 };

inline constexpr const char* kMenuGroupIndexProperty = "groupIndex";

class IModule {
public:
    virtual void release() = 0;
    virtual void setParent(QWidget* parent) = 0;
    virtual void show(bool visible) = 0;

protected:
    virtual ~IModule() = default;
};

class IMainMenu {
public:
    virtual void mergeMenu(QMenuBar* menu, int module) = 0;
    virtual void unmergeMenu(QMenuBar* menu) = 0;

protected:
    virtual ~IMainMenu() = default;
};

class IArrange {
public:
    virtual void arrange(int left, int pitch, int count) = 0;

protected:
    virtual ~IArrange() = default;
};

class IGrouped {
protected:
    virtual ~IGrouped() = default;
};
