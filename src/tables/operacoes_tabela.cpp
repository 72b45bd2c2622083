#include "tables/operacoes_tabela.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QSet>

NumeracaoEnvelope GerarNumerosEnvelope(Connection& conexao, qint64 inicial, qint64 final)
{
    NumeracaoEnvelope r;
    if (inicial <= 0 || final < inicial)
        return r;
    // Numbers go in one by one in ascending order, each claimed by the unique index alone: two
    // workstations with overlapping ranges then wait on the same number in the same order and
    // never deadlock, as they could with a locked read of the whole range followed by inserts
    // into its gaps. A number already there, or made by the other workstation meanwhile, is
    // reported as existing and stays one envelope.
    RunInTransaction(conexao, [&] {
        r = {};
        // What is there already is skipped by a plain read, so an installation still without the
        // unique index (duplicates waiting to be resolved) gets no second copy of those numbers.
        const ResultSet ja = conexao.query("select numero from envelope where numero between " +
                                           ColocarAspas(QString::number(inicial)) + " and " +
                                           ColocarAspas(QString::number(final)));
        QSet<QString> antes;
        for (const auto& linha : ja.rows)
            antes.insert(linha.at(0).value_or(QString()));
        for (qint64 n = inicial; n <= final; ++n) {
            const QString numero = QString::number(n);
            if (antes.contains(numero)) {
                r.existentes << numero;
                continue;
            }
            if (conexao.execute("insert ignore into envelope (numero,usado) values (" + ColocarAspas(numero) +
                                "," + ColocarAspas("N") + ")") > 0)
                ++r.gerados;
            else
                r.existentes << numero;
        }
    });
    return r;
}

bool BloquearUsuario(Connection& conexao, const QString& recno, const QString& usuario, bool bloquear)
{
    // Blocking keeps a user out of the system (while a version is installed): a supervisor's
    // act, as the holidays are, not one for whoever can open the list.
    if (TipoUsuarioAtivo.trimmed().toUpper() != "SUPERVISOR") {
        MostrarMensagem(NomeUsuario + ", apenas um supervisor pode bloquear ou desbloquear usuários !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }
    if (bloquear && MaiusculasSql(usuario) == MaiusculasSql(NomeUsuario)) {
        MostrarMensagem(NomeUsuario + ", você não pode se bloquear !!!", "Atenção", "ERRO",
                        {.cor = Vermelho});
        return false;
    }
    conexao.execute("update usuario set bloqueio=" + ColocarAspas(bloquear ? "S" : " ") +
                    " where recno=" + ColocarAspas(recno));
    return true;
}

const std::vector<TabelaOrganizador>& TabelasOrganizador()
{
    static const std::vector<TabelaOrganizador> tabelas = {
        {"sindicatocomunicacao", "Com=", "recno", "assunto", true},
        {"sindicatolicitacao", "Lic=", "recno", "empresa", true},
        {"sindicatoprocesso", "Prc=", "recno", "empresa", true},
        {"sindicatojuridico", "Jur=", "recno", "empresa", true},
        {"sindicatodocumento", "Sdc=", "numero", "empresa", true},
        {"sindicatodespesa", "Dps=", "recno", "empresa", true},
        {"sindicatotriagem", "Tri=", "recno", "trabalhador"},
        {"sindicatohomologacao", "Shm=", "recno", "trabalhador"},
        {"sindicatodsst", "Dss=", "recno", "empresa"},
    };
    return tabelas;
}

std::optional<EtiquetaOrganizador> EtiquetaDoRegistro(const QString& tabela,
                                                      const std::function<QString(const QString&)>& valor)
{
    for (const TabelaOrganizador& t : TabelasOrganizador())
        if (t.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            return EtiquetaOrganizador{t.prefixo + valor(t.numero) + "[" + valor("recno") + "]",
                                       valor(t.segundo)};
    return std::nullopt;
}
