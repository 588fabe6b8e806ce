#pragma once
// One item of a collection view: a content view that fills it, optional
// background and selected-background views, and the selected and highlighted
// states. The collection view hands cells out again by reuse identifier.

#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

namespace ui {

class CollectionView;

class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(const Rect& frame = { 0, 0, 50, 50 });
    std::string className() const override { return "CollectionViewCell"; }

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    const ViewPtr& contentView() const { return m_contentView; }

    ViewPtr backgroundView() const { return m_backgroundView; }
    void setBackgroundView(ViewPtr view);
    // Shown above the background view while the cell is selected or highlighted.
    ViewPtr selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(ViewPtr view);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    // Called when the collection view hands the cell out again.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    friend class CollectionView;
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }
    CollectionView* collectionView() const;
    void updateSelectedBackground();

    std::string m_reuseIdentifier;
    ViewPtr m_contentView;
    ViewPtr m_backgroundView;
    ViewPtr m_selectedBackgroundView;
    bool m_selected { false };
    bool m_highlighted { false };
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

} // namespace ui
