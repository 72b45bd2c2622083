#pragma once

#include "platform/sql/dataset.h"

#include <QHash>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ctrlTDBGrid;

// The customer window's page "Animal" of the pet-clinic edition: the current customer's
// animals in their grid with the fields under it, and the link panel that gives an unowned
// animal to the customer and shows its last consultations. The customer window binds the
// fields and registers the grid as one of its detail grids; the datasets live here.
class TPaginaAnimal : public QWidget
{
    Q_OBJECT
public:
    explicit TPaginaAnimal(QWidget* janela);

    // Reads the customer's animals (by its id_cliente).
    void CarregarAnimais(const QString& idCliente);
    const QString& idCliente() const { return idCliente_; }
    // The pet grid's colours: rows alternating white and light green, a dead animal struck out.
    void PintarGrade();

    // "Vincular": the unowned animals, with the consultations of the selected one.
    void BtVincularClick();
    // Links the selected unowned animal to the current customer, after the question.
    void BtAnimalSigaClick(const QString& fantasiaCliente);
    // Deletes the selected unowned animal, after the question.
    void NewExcluirClick();
    void BtAnimalSaidaClick();
    // Re-reads the consultations of the unowned animal selected.
    void AnimalScroll();

    Dataset PetAnimal;
    Dataset Animal;
    Dataset PetConsulta;
    ctrlTDBGrid* DbgPetAnimal;
    QLineEdit *DbChip, *DbPedigree, *DbIdade, *DbAtualizado, *DbFaleceu, *DbPetCodigo;
    QPushButton* BtVincular;
    // The current animal's photo; the customer window puts it with its buttons on the page.
    QLabel* ImAnimal = nullptr;
    QFrame* PnVincular;
    ctrlTDBGrid *DbgAnimal, *DbgConsulta;
    QPlainTextEdit *MemoObservacao, *MemoReceita;
    QPushButton *BtAnimalSiga, *NewExcluir, *BtAnimalSaida;
    // The customer grid, focused when the link panel is left.
    QWidget* GradeCliente = nullptr;

private:
    void ligarCalculados();
    QString nomeDe(const QString& tabela, const QString& chave, const QString& valor, const QString& campo);

    QWidget* janela_;
    QString idCliente_;
    QHash<QString, QString> nomes_;
};
