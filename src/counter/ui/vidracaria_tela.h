#pragma once

#include "counter/vidracaria.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;

// " Corte de Vidro": the pieces of glass, stone or similar sheet goods to be cut, each with its
// product, quantity, height and width; the areas cut and charged and the prices follow the
// product's rounding. The pieces stay in this machine's pieces table until cleared; the sheet
// of measurements prints on the raw printer; "&Cortar" (and, from the counter, "&Orçamento")
// hands them to the counter's sale or to the document that opened the calculator.
class TVidracaria : public QDialog
{
    Q_OBJECT
public:
    explicit TVidracaria(QWidget* parent = nullptr);
    ~TVidracaria() override;

    // Opens the calculator modally: salesperson, origin ("B" the counter, "M" the documents
    // form), company, document number, machine and document type.
    static void Executar(const QString& vendedor, const QString& origem, const QString& empresa,
                         const QString& numero, const QString& maquina, const QString& tipo);
    void Abrir(const ChamadaVidracaria& chamada);

    // The product of the code typed: its description and price, or the refusal.
    void VidroCodigoValidate();
    // A measure changed: the piece's areas and "Centro".
    void CortarValidate(bool alturaAlterada);
    // Saves the piece of the entry fields (a new one, or the row chosen in the grid).
    bool VidroGravar();
    void VidroIncluirClick();
    void VidroExcluirClick();
    void VidroLimparClick();
    void VidroImprimirClick();
    void VidroTransferirClick(bool orcamento);
    // F2: the product search for the code.
    void ProcurarProduto();

    Vidracaria& regras() { return *regras_; }

    QTableWidget* DbgVidro = nullptr;
    QLineEdit *EdCodigo = nullptr, *EdDescricao = nullptr, *EdQtde = nullptr, *EdAltura = nullptr,
              *EdLargura = nullptr, *EdCentro = nullptr, *VidroDataEntrega = nullptr;
    QPushButton *VidroExcluir = nullptr, *VidroIncluir = nullptr, *VidroImprimir = nullptr,
                *VidroLimpar = nullptr, *VidroTransferir = nullptr, *BtOrcar = nullptr, *VidroSaida = nullptr;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Recarregar();
    void NovaPeca();
    PecaVidro PecaDosCampos() const;
    void MostrarPeca(const PecaVidro& peca);

    std::unique_ptr<Vidracaria> regras_;
    QString recnoAtual_;
    double unitarioAtual_ = 0;
    QString ultimoCodigo_, ultimaDescricao_;
};
