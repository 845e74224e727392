#pragma once

class QWidget;

// Lets the application style sheet forget the drop-down lists of the combo
// boxes below root before root is deleted.
//
// Qt 6.4's style sheet style caches how it draws a combo box's drop-down
// frame as soon as the frame is made, but keeps no watch on the frame, so
// the cache entry outlives it: some 150 bytes for every combo box deleted
// while a theme is applied. Giving the frame a style sheet of its own (an
// empty one, which styles nothing) makes the style drop the entry and watch
// the frame from then on, so deleting it leaves nothing behind.
void forgetComboPopupStyles(QWidget *root);
