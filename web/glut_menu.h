// GLUT's menu on the page (web/glut_menu.cpp): the page's own list, opened by the program's button.
#pragma once

// The mouse button the menu is attached to (GLUT_*_BUTTON); -1 before it is attached.
int menuButton();
// Shows the menu at a place of the page's (CSS pixels), and notes it open.
void openMenu(long x, long y);
// A click elsewhere than the menu's button: the menu, if it was open, is closed by the page.
void noteMenuClosed();
// True from the menu's opening until a choice or another click.
bool menuIsOpen();
