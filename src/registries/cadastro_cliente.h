#pragma once

#include "registries/cadastro_base.h"

#include <QMap>

class QLineEdit;
class QCheckBox;

// The customer registry: the list of customers with the pages of the current one, on the
// registry form cycle. Opened by other screens through `EditarCliente`.
class TCadastroCliente : public TCadastroBase
{
    Q_OBJECT
public:
    explicit TCadastroCliente(QWidget* parent = nullptr);

    // Lists the customers (no name), shows the one named, or starts the registration of a new
    // customer with that name, its company and phone; `controle` gets the focus afterwards.
    void EditarCliente(const QString& nome, const QString& empresa = {}, const QString& modo = {},
                       const QString& fone = {}, QWidget* controle = nullptr);
    // Copies the current customer under the placeholder name (double click on "Clonar", Alt+N).
    void BtClienteClonarClick();

    // The edit of a column on the pages (nullptr when the column has none).
    QLineEdit* campo(const QString& coluna) const { return campoPagina(coluna); }
    QLineEdit* filtro(const QString& nome) const { return filtros_.value(nome); }

    QPushButton* BtClienteClonar;
    QCheckBox *PessoaFisica, *PessoaJuridica;

protected:
    void PreencherPadroes(Dataset& ds) override;
    void VerificarAntesGravar(Dataset& ds) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    void MontarFiltro(FiltroCadastro& filtro) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montarPaginas();
    void montarFiltros();

    QMap<QString, QLineEdit*> filtros_;
    QString nomeNovo_;
};

// The entry other screens use: creates the window and calls EditarCliente.
void AbrirCadastroCliente(const QString& nome, const QString& empresa, const QString& modo,
                          const QString& fone, QWidget* controle);
