#pragma once

#include "viewer/shell/information_screen.h"

// The authors screen of the help menu ("Συγγραφείς").
class frmAbout : public InformationScreen
{
    Q_OBJECT
public:
    frmAbout()
        : InformationScreen(QStringLiteral("frmAbout"))
    {
    }
};
