/*
 * Maps worksheet numbers 1 to 35 to their windows through a table of getters built at compile
 * time. registerWorksheets() gives the workspace a callback for each number that the catalogue
 * holds, and the callback goes through worksheetWindow(), which checks the number before using the
 * table.
 */
#include "viewer/worksheets/worksheet_registration.h"

#include "viewer/shell/mdi_form1.h"
#include "viewer/worksheets/frm_ergasia.h"

#include <array>
#include <utility>

namespace worksheets {

namespace {

constexpr int kWorksheets = 35;

// One window class per worksheet number, so that each is a single shared window of its own.
template <int N> class frmErgasiaNumbered final : public frmErgasia
{
public:
    frmErgasiaNumbered()
        : frmErgasia(N)
    {
    }
};

using WindowGetter = frmErgasia *(*)();

template <int... I>
constexpr std::array<WindowGetter, sizeof...(I)> makeGetters(std::integer_sequence<int, I...>)
{
    return { +[]() -> frmErgasia * { return &platform::Form::shared<frmErgasiaNumbered<I + 1>>(); }... };
}

const std::array<WindowGetter, kWorksheets> &getters()
{
    static const auto table = makeGetters(std::make_integer_sequence<int, kWorksheets>());
    return table;
}

} // namespace

frmErgasia *worksheetWindow(int number)
{
    if (number < 1 || number > kWorksheets || !WorksheetCatalogue::standard().find(number))
        return nullptr;
    return getters()[size_t(number - 1)]();
}

void registerWorksheets()
{
    for (int number = 1; number <= kWorksheets; ++number) {
        if (!WorksheetCatalogue::standard().find(number))
            continue;
        MDIForm1::setWorksheet(number, [number]() -> platform::Form * { return worksheetWindow(number); });
    }
}

} // namespace worksheets
