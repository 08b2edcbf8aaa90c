#pragma once

#include "viewer/shell/information_screen.h"

// The rights notice screen of the help menu ("Πνευματικά δικαιώματα").
class frmDikaiomata : public InformationScreen
{
    Q_OBJECT
public:
    frmDikaiomata()
        : InformationScreen(QStringLiteral("frmDikaiomata"))
    {
    }
};
