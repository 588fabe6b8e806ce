#pragma once
// A button that carries the index path of the table cell it sits in.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/IndexPath.h"

#include <string>

class CellItemButton : public ui::Button {
public:
    using ui::Button::Button;
    std::string className() const override { return "CellItemButton"; }

    const ui::IndexPath& indexPath() const { return m_indexPath; }
    void setIndexPath(const ui::IndexPath& indexPath) { m_indexPath = indexPath; }

private:
    ui::IndexPath m_indexPath;
};
