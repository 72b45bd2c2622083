#pragma once

#include <QDialog>
#include <QHash>

class TImageGen;

// "  Ferramentas uteis": the cash desk's menu of the cash administration, the fiscal documents,
// TEF, SAT, the branch exchange and the time clock. It holds no data: only which buttons the
// user's rights, type, this machine's fiscal model and the edition show, their keys and targets.
class TCaixaGeralUtilitario : public QDialog
{
    Q_OBJECT
public:
    explicit TCaixaGeralUtilitario(QWidget* parent = nullptr);
    void Executar();
    TImageGen* Botao(const QString& nome) const { return botoes_.value(nome); }
    // Runs a button's target, as its click does (nothing when it is hidden or disabled).
    void Acionar(const QString& nome);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The right button on the menu or on any of its buttons pops the help up for that control.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void RotulosVisiveis();
    QHash<QString, TImageGen*> botoes_;
};

// The till's windows in the registry: the menu as "TCaixaUtil" (the cash desk's F11) and the opening
// check of the checkout start.
void RegistrarJanelasTill();
