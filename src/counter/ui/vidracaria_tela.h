#pragma once

#include "counter/vidracaria.h"

#include <QDialog>
#include <memory>

class ctrlTDBGrid;
class Dataset;
class Field;
class ModeloGradeEditavel;
class QLineEdit;
class QPushButton;

// " Corte de Vidro": the pieces of glass, stone or similar sheet goods to be cut, each with its
// product, quantity, height and width, typed into the grid over this machine's pieces table;
// the areas cut and charged and the prices follow the product's rounding. The pieces stay in the
// table until cleared; the sheet of measurements prints on the raw printer; "&Cortar" (and, from
// the counter, "&Orçamento") hands them to the counter's sale or to the document that opened the
// calculator.
class TVidracaria : public QDialog
{
    Q_OBJECT
public:
    explicit TVidracaria(QWidget* parent = nullptr);
    ~TVidracaria() override;

    // Opens the calculator modally: salesperson, origin ("B" the counter, "M" the documents
    // form), company, document number, machine and document type; the pieces are priced by
    // `tipoPreco`, the price type of the sale, and the sheet names `cliente`, the sale's customer.
    static void Executar(const QString& vendedor, const QString& origem, const QString& empresa,
                         const QString& numero, const QString& maquina, const QString& tipo,
                         const QString& tipoPreco = QStringLiteral("1"), const QString& cliente = {});
    void Abrir(const ChamadaVidracaria& chamada);

    void VidroIncluirClick();
    void VidroExcluirClick();
    void VidroLimparClick();
    void VidroImprimirClick();
    void VidroTransferirClick(bool orcamento);
    // F2: the product search for the current row's code.
    void ProcurarProduto();

    Vidracaria& regras() { return *regras_; }
    // The pieces as the grid shows them.
    Dataset& Vidro() { return *vidro_; }

    ctrlTDBGrid* DbgVidro = nullptr;
    QLineEdit *EdCentro = nullptr, *VidroDataEntrega = nullptr;
    QPushButton *VidroExcluir = nullptr, *VidroIncluir = nullptr, *VidroImprimir = nullptr,
                *VidroLimpar = nullptr, *VidroTransferir = nullptr, *BtOrcar = nullptr, *VidroSaida = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Ligar();
    void NovaLinha(Dataset& d);
    void VidrocodigoValidate(Field& codigo);
    void CortarValidate(Field& alterado);
    void VidroBeforePost(Dataset& d);
    // Saves the row being typed, as leaving it would; false when its checks refused it.
    bool GravarLinha();
    PecaVidro PecaDaLinha() const;
    void Recarregar();

    std::unique_ptr<Vidracaria> regras_;
    std::unique_ptr<Dataset> vidro_;
    ModeloGradeEditavel* modelo_ = nullptr;
    QString ultimoCodigo_, ultimaDescricao_;
};
