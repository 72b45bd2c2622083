#pragma once

#include "registries/cadastro_base.h"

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
    // "Definir Certificado": the certificate file and its password for the current company.
    void DefinirCertificadoClick();
    bool DefinirCertificado(const QString& arquivo, const QString& senha);

protected:
    void PreencherPadroes(Dataset& ds) override;
    void VerificarAntesGravar(Dataset& ds) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montarPaginas();
    QString nomeNovo_;
    bool novo_ = false;
};
