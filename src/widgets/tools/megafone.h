#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the quick activity entry hands to the organizer: an urgent task for a colleague.
struct AtividadeRapida
{
    QString titulo;
    QString descricao;
    QString responsavel;
    bool privado = false;
};

// The first field left blank, as the message that refuses it ("Título da atividade não pode
// ficar em branco !!!", ...); empty when the entry is complete.
QString FaltaNaAtividade(const AtividadeRapida& atividade);
// Registers the task as an urgent organizer activity of the logged-in user, given to the
// responsible person; false (after telling the user) when it could not be registered.
bool RegistrarAtividadeRapida(const AtividadeRapida& atividade);

// The quick activity entry ("Inclusão de Atividade"): a title, a description and the
// responsible person's nickname.
class TNivaroMegafone : public QDialog
{
    Q_OBJECT
public:
    explicit TNivaroMegafone(QWidget* parent = nullptr);

    // Registers the entry; without a sender it also closes the window.
    void SigaInclusaoClick(bool comRemetente = true);
    void SaidaInclusaoClick();

    QFrame* PnInclusao;
    QLabel* ImagemTitulo; // the heading strip's gradient, under LbTitulo
    QLabel* LbTitulo;
    QLineEdit* TituloAtividade;
    QPlainTextEdit* IncluirDescricaoProblema;
    QLineEdit* IncluirResponsavel;
    QCheckBox* CkPrivado;
    QPushButton* SigaInclusao;
    QPushButton* SaidaInclusao;

protected:
    void mouseMoveEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// Opens the quick activity entry modally.
void AbrirMegafone();
