#pragma once

#include "registries/ui/cadastro_base.h"

#include <QMap>

class DatasetModel;
class TPainelMalaDireta;

// The supplier registry: the suppliers of every company with their contacts and evaluations,
// on the registry form cycle. Other screens open it through `EditarFornecedor`.
class TCadastroFornecedor : public TCadastroBase
{
    Q_OBJECT
public:
    explicit TCadastroFornecedor(QWidget* parent = nullptr);

    // Lists every supplier (no name), shows the one with that trade name, or starts the
    // registration of a new one with that name for the company; `controle` gets the focus
    // afterwards. Without the right to see suppliers the window says so and closes.
    void EditarFornecedor(const QString& empresa, const QString& nome, QWidget* controle = nullptr,
                          const QString& modo = {});

    QLineEdit* filtro(const QString& nome) const { return filtros_.value(nome); }
    Dataset& contatos() { return *contatos_; }
    Dataset& avaliacoes() { return *avaliacoes_; }
    // Follows the state in the tab order: entering it fills the state code and saves the row.
    void DbEstadoApoioEnter();
    // "Pesquisar CNPJ": the lookup of Receita Federal's data, when the internet answers.
    void LbCnpjClick();

    ctrlTDBGrid *DbgContato, *DbgAvaliacao;
    QLineEdit* DbEstadoApoio;
    TPainelMalaDireta* PnMalaDireta;

protected:
    void PreencherPadroes(Dataset& ds) override;
    void VerificarAntesGravar(Dataset& ds) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    void MontarFiltro(FiltroCadastro& filtro) override;
    void Scroll() override;
    void MontaImpressao(TImpGenerico03& cartoes) override;
    void MalaDiretaClick() override;
    bool TeclaF3(const QString& coluna) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void montarPaginas();
    void montarFiltros();
    void montarSuspensas();
    void montarRotulos();
    ctrlTDBGrid* gradeDetalhe(Dataset& ds, const QString& tabela, const QString& legenda,
                              const QStringList& campos, const QStringList& titulos);

    std::unique_ptr<Dataset> contatos_, avaliacoes_;
    QMap<QString, QLineEdit*> filtros_;
    QString nomeNovo_;
    bool cepDigitado_ = false; // the CEP came from its box, not from the CNPJ lookup
};

// Creates the window and calls EditarFornecedor.
void AbrirCadastroFornecedor(const QString& empresa, const QString& nome, QWidget* controle,
                             const QString& modo);
