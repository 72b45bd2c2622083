#include "fiscal/nfe/issuing/operations/referencias_nfe.h"

#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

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

namespace {

// The table's column behind the view's grid column: each item of the list reads "column",
// "column alias" or "column as alias".
QString ColunaDaGradeReferenciasNFe(TipoReferenciaNFCe tipo, int indice)
{
    const QStringList itens = ColunasReferenciasNFe(tipo).split(QLatin1Char(','));
    if (indice < 0 || indice >= itens.size())
        return {};
    return itens.at(indice).trimmed().section(QLatin1Char(' '), 0, 0).toLower();
}

} // namespace

bool ColunaEditavelReferenciasNFe(TipoReferenciaNFCe tipo, int indice)
{
    const QString coluna = ColunaDaGradeReferenciasNFe(tipo, indice);
    return !coluna.isEmpty() && coluna != QLatin1String("numero") && coluna != QLatin1String("empresa") &&
           coluna != QLatin1String("recno");
}

bool AlterarReferenciaNFe(const QString& empresa, const QString& numero, int recno, TipoReferenciaNFCe tipo,
                          int indice, const QString& valor)
{
    if (!ColunaEditavelReferenciasNFe(tipo, indice))
        return false;
    // The column is one of the view's own list, never text typed by anyone.
    return ExecutaSql("update nfeconhecimento set " + ColunaDaGradeReferenciasNFe(tipo, indice) + "=" +
                          ColocarAspas(valor) + " where numero=" + ColocarAspas(numero) + " and empresa=" +
                          ColocarAspas(empresa) + " and recno=" + ColocarAspas(QString::number(recno)),
                      &QvDbGlobal().Rede);
}

bool IncluirReferenciaNFe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref)
{
    const QString chave = ref.Chave.trimmed();
    const QString nota = ref.NumeroNF.trimmed();
    QString repetida;
    if (!chave.isEmpty())
        repetida = "select recno from nfeconhecimento where empresa=" + ColocarAspas(empresa) +
                   " and trim(chvacesso)=" + ColocarAspas(chave) + " and numero=" + ColocarAspas(numero);
    else if (!nota.isEmpty())
        repetida = "select recno from nfeconhecimento where empresa=" + ColocarAspas(empresa) +
                   " and numeronf=" + ColocarAspas(nota) + " and numero=" + ColocarAspas(numero);
    // The test and the insert are one unit of work: two workstations typing the same document
    // at once write it once.
    const GravacaoReferenciaNFCe gravacao = GravarReferenciaUnicaNFCe(empresa, numero, ref, repetida);
    if (gravacao == GravacaoReferenciaNFCe::Repetida) {
        MostrarMensagem(NomeUsuario + ", Este registro já foi inserido, verifique na lista em tela!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    return gravacao == GravacaoReferenciaNFCe::Gravada;
}
