#pragma once

#include "registries/ui/cadastro_base.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

// The companies of the group: identification, fiscal settings, document counters, logo and
// certificate, on a reduced registry cycle. A new or renamed company is carried into every
// table that names it in the same transaction as the row.
class TTabelaEmpresa : public TCadastroBase
{
    Q_OBJECT
public:
    explicit TTabelaEmpresa(QWidget* parent = nullptr);

    // "Localizar imagem" with a file already chosen; "Apagar logomarca".
    void LocalizarImagem(const QString& arquivo);
    void ApagarLogomarca();
    // "Definir Certificado": a company picked with the company chooser (the current one offered
    // first), then its certificate and fiscal settings dialog (ConfigurarCertificadoEmpresa).
    void DefinirCertificadoClick();
    // F3 on the state field: the state lookup, its choice written into the row.
    void SiglaEstadoF3();
    // The label "Sigla do Estado [F3]": the state table's editor, for a user allowed to see it.
    bool RotuloEstadoClick();
    // The state's description beside the field, read from the state table.
    void MostrarDescricaoEstado();
    // Saves the counters the page "Numeração" changed ("Salvar" runs it after the row).
    void GravarNumeracao();
    // The click on the label "Senha ifood": shows what is being typed, or masks it again.
    void MostrarSenhaIfood();

    QLabel* LbDescricaoEstado = nullptr;
    QWidget* RotuloEstado = nullptr;
    QTableWidget* GradeNumeracao = nullptr;
    // The access passwords are typed here and stored protected; a stored one is never shown.
    QLineEdit* EdSenhaFarmacia = nullptr;
    QLineEdit* EdSenhaIfood = nullptr;
    QComboBox* CbFarmaciaPagamento = nullptr;
    // The lists and boxes of the pages by column.
    QComboBox* escolha(const QString& coluna) const;
    QCheckBox* marca(const QString& coluna) const;

protected:
    void PreencherPadroes(Dataset& ds) override;
    void VerificarAntesGravar(Dataset& ds) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    void Scroll() override;
    bool TeclaCadastro(QObject* objeto, QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montarPaginas();
    void montarPaginaFiscal();
    void montarPaginaSped();
    void montarPaginasAcesso();
    void montarPaginaImpostos();
    void montarNumeracao();
    QComboBox* ligarEscolha(QWidget* pagina, const QString& rotulo, const QString& coluna,
                            const QStringList& itens, bool editavel = false);
    QCheckBox* ligarMarca(QWidget* pagina, const QString& rotulo, const QString& coluna);
    QLineEdit* senhaAcesso(QWidget* pagina, const QString& rotulo, const QString& coluna);
    void mostrarEscolhas();
    void lerNumeracao();
    // The logo belongs to the company row: without the alter right its buttons say so, as an
    // edit of the row does, and change nothing. True when the user may.
    bool podeAlterarLogo();

    QString nomeNovo_;
    bool novo_ = false;
    std::vector<std::pair<QString, QComboBox*>> escolhas_;
    std::vector<std::pair<QString, QCheckBox*>> marcas_;
    QStringList numeracaoLida_;
    QString recnoNumeracao_;
    bool mostrandoEscolhas_ = false;
};
