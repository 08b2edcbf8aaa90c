#pragma once

#include "platform/ui/form.h"

// The legend of the structure windows ("Υπόμνημα"): the pictures of the node kinds of the structure
// tree and of the source browser, each with its caption, on white. A child window of the main window
// with a minimise button and no maximise button.
class frmMemo : public platform::Form
{
    Q_OBJECT
public:
    frmMemo();

protected:
    void onLoad() override;
};
