#pragma once
// The ledger window: one per open account document.

#include <QMainWindow>

#include "app/menuhandler.h"

class Fenetre1 : public QMainWindow, public MenuHandler {
    Q_OBJECT
public:
    explicit Fenetre1(QWidget *parent = nullptr);
    ~Fenetre1() override;

    // BEGIN commands
    // Initial balance field, search, date range lookup, pointing, modifying,
    // deleting and posting of automatic operations (fenetre1_commands.cpp).
    // END commands
};
