#include "fiscal/nfe_operacoes/referencias_nfe.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

QString ColunasReferenciasNFe(TipoReferenciaNFCe tipo)
{
    if (tipo == TipoReferenciaNFCe::NotasConhecimentos)
        return ColunasReferenciasNFCe(tipo) + QStringLiteral(",export_nre");
    return ColunasReferenciasNFCe(tipo);
}

QString SqlReferenciasNFe(TipoReferenciaNFCe tipo, const QString& empresa, const QString& numero)
{
    // The NFC-e's statement creates the table when missing; only the columns differ.
    const QString base = SqlReferenciasNFCe(tipo, empresa, numero);
    const QString colunas = ColunasReferenciasNFCe(tipo);
    return QString(base).replace(colunas, ColunasReferenciasNFe(tipo));
}

bool IncluirReferenciaNFe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref)
{
    Connection& rede = QvDbGlobal().Rede;
    const QString chave = ref.Chave.trimmed();
    const QString nota = ref.NumeroNF.trimmed();
    QString repetida;
    if (!chave.isEmpty())
        repetida = "select recno from nfeconhecimento where empresa=" + ColocarAspas(empresa) +
                   " and trim(chvacesso)=" + ColocarAspas(chave) + " and numero=" + ColocarAspas(numero);
    else if (!nota.isEmpty())
        repetida = "select recno from nfeconhecimento where empresa=" + ColocarAspas(empresa) +
                   " and numeronf=" + ColocarAspas(nota) + " and numero=" + ColocarAspas(numero);
    // The list's statement makes sure the table exists before it is read.
    SqlReferenciasNFCe(TipoReferenciaNFCe::NotasConhecimentos, empresa, numero);
    if (!repetida.isEmpty() && !rede.query(repetida).rows.empty()) {
        MostrarMensagem(NomeUsuario + ", Este registro já foi inserido, verifique na lista em tela!", "Atenção",
                        "OK", {.cor = Vermelho});
        return false;
    }
    return GravarReferenciaNFCe(empresa, numero, ref);
}
