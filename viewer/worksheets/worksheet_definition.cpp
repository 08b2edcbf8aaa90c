/*
 * Keeps the worksheet records in one vector sorted by number, so that adding and finding can both
 * use a binary search. The shared catalogue is filled once, on first use, and is read-only
 * afterwards. Records may be added in any order, since each add finds its own place.
 */
#include "viewer/worksheets/worksheet_definition.h"

#include <algorithm>

namespace worksheets {

// Written by the build: calls addWorksheet<N> for every records/worksheet<N>.cpp.
void addStandardWorksheets(WorksheetCatalogue &catalogue);

// An insertion or replacement can invalidate or change what a pointer from find refers to, so
// finish adding before keeping such pointers.
void WorksheetCatalogue::add(WorksheetDefinition definition)
{
    // Finds the first record whose number is not smaller. With 5, 7 and 9 held, adding 8 stops at
    // 9 and inserts before it, while adding 7 stops at 7 and replaces it.
    const auto place = std::lower_bound(m_definitions.begin(), m_definitions.end(), definition.number,
        [](const WorksheetDefinition &held, int number) { return held.number < number; });
    if (place != m_definitions.end() && place->number == definition.number)
        *place = std::move(definition);
    else
        m_definitions.insert(place, std::move(definition));
}

const WorksheetDefinition *WorksheetCatalogue::find(int number) const
{
    const auto place = std::lower_bound(m_definitions.begin(), m_definitions.end(), number,
        [](const WorksheetDefinition &held, int n) { return held.number < n; });
    // The search may stop at the next higher number, so the number itself must be compared; an
    // unknown number gives nullptr.
    if (place == m_definitions.end() || place->number != number)
        return nullptr;
    return &*place;
}

std::vector<int> WorksheetCatalogue::numbers() const
{
    std::vector<int> result;
    result.reserve(m_definitions.size());
    for (const WorksheetDefinition &definition : m_definitions)
        result.push_back(definition.number);
    return result;
}

const WorksheetCatalogue &WorksheetCatalogue::standard()
{
    // A local static is initialised once even if several threads arrive together, and pointers
    // found in it stay valid until the program shuts down.
    static const WorksheetCatalogue catalogue = [] {
        WorksheetCatalogue built;
        addStandardWorksheets(built);
        return built;
    }();
    return catalogue;
}

} // namespace worksheets
