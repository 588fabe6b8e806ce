/*
 * Makes a column with an empty id instead of the default "-1".
 */
#include "Class/Home/HomeScreen/ColumnItemModel.h"

std::shared_ptr<ColumnItemModel> ColumnItemModel::empty()
{
    auto column = std::make_shared<ColumnItemModel>();
    column->menu_id.clear();
    return column;
}
