#pragma once

#include "authoring/shell/catalogue_commands.h"
#include "platform/ui/form.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QMenuBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class frmDeleteDB;

// The intro of the start window: five picture strips come down one after another, left to right,
// each in equal steps from just above the window's top edge until its top is at 0. Positions are
// twips. One iteration either moves the current strip one step or passes to the next strip.
class IntroSlide
{
public:
    static constexpr int kStrips = 5;

    // Each strip starts at minus its own height; the step is the first strip's height / 300.
    void start(const std::array<double, kStrips> &heights);
    // Runs up to `iterations` iterations; true once the last strip has come to rest.
    bool advance(int iterations);
    bool finished() const { return m_index >= kStrips; }

    double top(int strip) const { return m_tops.at(strip); }
    bool shown(int strip) const { return m_shown.at(strip); }
    double step() const { return m_step; }

private:
    std::array<double, kStrips> m_tops {};
    std::array<bool, kStrips> m_shown {};
    double m_step = 0;
    double m_running = 0;
    int m_index = kStrips;
};

// The window the authoring program starts with: after a short intro it lists the content
// databases of the catalogue and offers, from its one menu, to open the selected database for
// authoring, hand it to the presentation viewer, create a database, register an existing file,
// remove an entry and leave. It stays loaded for the whole run; opening a database hides it and
// the main window shows it again, as it was left.
class frmSelectDatabase : public platform::Form
{
    Q_OBJECT
public:
    frmSelectDatabase();
    ~frmSelectDatabase() override;

    // The clock of the intro's one-second wait, in seconds (monotonic). Tests set their own; an
    // empty function goes back to the system's.
    static void setClock(std::function<double()> clock);

    QTreeWidget *List2() const { return m_list; }
    QTimer *Timer1() const { return m_timer; }
    QLabel *Image1(int index) const { return m_strips.at(index); }
    QLabel *Image2() const { return m_backdrop; }
    QLabel *Label1() const { return m_title; }
    const IntroSlide &slide() const { return m_slide; }

    // Every item's entry, in the list's order.
    QList<CatalogueEntry> listedEntries() const;
    // The selected item's entry; empty when nothing is selected.
    std::optional<CatalogueEntry> selectedEntry() const;
    // Appends an item (text = description, tag = path) and selects it.
    void addEntry(const CatalogueEntry &entry);

    // The menu commands.
    void openSelected();
    void presentSelected();
    void createDatabase();
    void registerDatabase();
    void removeSelected();
    void leave();

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void runIntro();
    void placeStrips();
    void placeBackdrop();
    void DeleteDatabase(bool includeFiles);

    QMenuBar *m_menuBar = nullptr;
    std::array<QLabel *, IntroSlide::kStrips> m_strips {};
    QLabel *m_backdrop = nullptr;
    QLabel *m_title = nullptr;
    QTreeWidget *m_list = nullptr;
    QTimer *m_timer = nullptr;
    IntroSlide m_slide;
    double m_slideEndedAt = -1; // the clock when the last strip came to rest
    bool m_endOnUnload = false;
    QRect m_frame;
    bool m_sized = false; // pinned when it was first shown
    std::unique_ptr<frmDeleteDB> m_frmDelDB;
};
