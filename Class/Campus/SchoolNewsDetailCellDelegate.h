#pragma once
// What a school news card reports: a tap on the card, with its index path.

#include "Platform/UI/Views/IndexPath.h"

class SchoolNewsDetailCellDelegate {
public:
    enum class Callback { SchoolNewsDetailCellClickWithIndexPath };

    virtual ~SchoolNewsDetailCellDelegate() = default;

    virtual bool answers(Callback /*callback*/) const { return true; }
    virtual void SchoolNewsDetailCellClickWithIndexPath(const ui::IndexPath& indexPath) = 0;
};
