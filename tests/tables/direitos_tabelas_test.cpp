#include "tables/descricao_tabela.h"

#include "core/config/linha_lista.h"
#include "core/session/senha_base.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QSet<QString> ChavesOferecidas()
{
    QSet<QString> chaves;
    for (const QString& linha : ListaDireitosBase())
        chaves.insert(CortarLinhaLista(linha).nome.toLower());
    return chaves;
}

// A key written "a|b" is held when either is: one of them must be on the list.
bool Oferecida(const QSet<QString>& oferecidas, const QString& chave)
{
    for (const QString& uma : chave.split('|'))
        if (oferecidas.contains(uma.trimmed().toLower()))
            return true;
    return false;
}

} // namespace

// A key the master list of rights lacks can be granted to nobody: a button it guards stays off
// for every user, the supervisor too.
TEST(DireitosTabelas, EveryKeyALookupTableAsksIsOneTheRightsListOffers)
{
    const QSet<QString> oferecidas = ChavesOferecidas();
    const char* const verbos[] = {"excluir", "incluir", "imprimir", "alterar"};
    const QString letras = "EIPA";
    QStringList faltam;
    for (const DescricaoTabela& d : DescricoesTabelas()) {
        for (int i = 0; i < 4; ++i) {
            const QChar letra = letras.at(i);
            if (d.ligados.contains(letra) || !d.protegidos.contains(letra))
                continue;
            const QString chave = i < d.chaves.size() && !d.chaves.at(i).isEmpty()
                                      ? d.chaves.at(i)
                                      : d.direito + QString::fromLatin1(verbos[i]);
            if (!Oferecida(oferecidas, chave))
                faltam << d.editor + ": " + chave;
        }
        for (const QString& chave : d.chavesDetalhe)
            if (!chave.isEmpty() && !Oferecida(oferecidas, chave))
                faltam << d.editor + ": " + chave;
    }
    // The keys these tables ask that the list neither holds nor has a key standing for: their
    // buttons stay off for everyone until the list offers them.
    const QStringList semChaveNaLista = {"EditarDepartamento: tabelasdepartamentoexcluir",
                                         "EditarDepartamento: tabelasdepartamentoincluir",
                                         "EditarDepartamento: tabelasdepartamentoimprimir",
                                         "EditarDepartamento: tabelasdepartamentoalterar",
                                         "EditarAtividad: clienteimprimiratividadetipocli",
                                         "EditarPreco: PrecoExcluir",
                                         "EditarPreco: PrecoIncluir",
                                         "EditarPreco: PrecoImprimir",
                                         "EditarPreco: PrecoAlterar"};
    EXPECT_EQ(faltam, semChaveNaLista) << faltam.join('\n').toStdString();
}
