/*
 * Writes an organizer activity and its entries in one transaction on the shared connection, and
 * decides who answers for it. The responsible is settled first, from the argument, the activity's
 * definition or the default; that person's record then gives the sector and tells whether the work
 * must pass to the default. The activity row comes next, then the responsible's entries and those
 * of the followers. A database error either travels on inside the caller's open transaction or
 * becomes a message and a false result.
 */
#include "core/documents/atendimento.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>

namespace {

struct Pessoa
{
    bool encontrada = false;
    QString setor;
    // Stays true for a nickname not found in `vendedor`, so an unknown person keeps the work
    // instead of handing it to the default.
    bool disponivel = true; // neither dismissed nor away
};

Pessoa LerPessoa(Connection* rede, const QString& apelido)
{
    Pessoa p;
    Dataset ds(rede);
    if (!LocalizarRegistro(ds, rede, "vendedor", "apelido", apelido,
                           "setor,parlenkiniciodesativar,parlenkfimdesativar,demissao"))
        return p;
    p.encontrada = true;
    p.setor = ds.fieldByName("setor").asString();
    const bool demitido = !ds.fieldByName("demissao").asString().trimmed().isEmpty();
    p.disponivel =
        !demitido && !AusenteNoOrganizador(ds.fieldByName("parlenkiniciodesativar").asString(),
                                           ds.fieldByName("parlenkfimdesativar").asString(), DataHoje());
    return p;
}

QString RecnoSetor(Connection* rede, const QString& setor)
{
    Dataset ds(rede);
    if (!LocalizarRegistro(ds, rede, "setor", "descricao", setor, "recno"))
        return {};
    return ds.fieldByName("recno").asString();
}

// A sector's recno, or null when the person has no known sector.
QString NumeroOuNulo(const QString& recno)
{
    return recno.trimmed().isEmpty() ? QString("null") : ColocarAspas(recno);
}

// `inicio` and `prazo` go into the statement as given, so they must already be SQL values, as
// DataHoraSql returns them; the other texts are quoted here. The sector's recno fills both `setor`
// and `id_setor`.
void InserirAndamento(Connection* rede, const QString& tipo, const QString& recnoSetor, const QString& numero,
                      const QString& atendente, const QString& inicio, const QString& prazo,
                      const QString& andamento)
{
    const QString setor = NumeroOuNulo(recnoSetor);
    ExecutaSql("insert into andamat (tipo,setor,id_setor,numero,atendenteorigem,atendente,inicio,prazo,"
               "Andamento) VALUES (" +
                   ColocarAspas(tipo) + "," + setor + "," + setor + "," + ColocarAspas(numero) + "," +
                   ColocarAspas(NomeUsuario) + "," + ColocarAspas(atendente) + "," + inicio + "," + prazo +
                   "," + ColocarAspas(andamento) + ")",
               rede);
}

} // namespace

QString ResponsavelPadraoAtendimento()
{
    const QString configurado = Settings().text("ResponsavelPadraoAtendimento").trimmed();
    // The staff member every new database is seeded with, so the default always exists.
    return configurado.isEmpty() ? QString("Zulmi") : configurado;
}

bool AusenteNoOrganizador(const QString& inicio, const QString& fim, const QDate& hoje)
{
    if (inicio.trimmed().isEmpty())
        return false;
    const QDate de = DecodificarData(TextoParaData(inicio));
    if (!de.isValid() || hoje < de)
        return false;
    // Both ends count as away: with 10/03/2025 to 20/03/2025 a person is away on the 10th and on
    // the 20th, and back on the 21st.
    if (fim.trimmed().isEmpty())
        return true;
    const QDate ate = DecodificarData(TextoParaData(fim));
    // A last day that does not read as a date counts as no last day, so the absence goes on.
    return !ate.isValid() || hoje <= ate;
}

bool RegistrarAtendimento(const QString& numero, const QString& atividade, const QString& prioridade,
                          const QString& sistema, const QString& versao, const QString& cliente,
                          const QString& contato, const QString& problema, const QString& objeto,
                          const QString& prazo, const QString& atendente, const QString& responsavelDado,
                          const QString& total, const QString& empresa)
{
    Connection& rede = QvDbGlobal().Rede;
    if (!ConexaoVerificada(&rede, "RegistrarAtendimento"))
        return false;
    const QString padrao = ResponsavelPadraoAtendimento();
    const QString padraoMaiusculo = padrao.toUpper();
    const QString padraoNome = PrimeiraMaiuscula(padrao);
    QStringList& seguidores = EstadoVariaveis().MemoApoio;
    try {
        // Activity and entries are one unit: an activity without its responsible's entries is
        // never seen by anyone, and half of its followers would miss it.
        RunInTransaction(rede, [&] {
            // The list is shared session state: without clearing it, an activity that has no
            // definition would send entries to the followers of the one before.
            seguidores.clear();
            QString responsavel = responsavelDado;
            Dataset definicao(&rede);
            const bool definida = LocalizarRegistro(definicao, &rede, "icatividade", "nomeatividade",
                                                    atividade, "responsavel,acompanhamento");
            // A definition is created only when none exists and no responsible was given. It
            // belongs to the same transaction, so it vanishes with the rest on failure.
            if (definida) {
                if (responsavel.trimmed().isEmpty())
                    responsavel = definicao.fieldByName("responsavel").asString();
                // The two-character break comes first in the pattern so that it counts once:
                // "A\r\nB" gives two names, not two with a blank between. Blank lines that remain
                // are skipped when the entries are written.
                static const QRegularExpression linhas("\r\n|\n|\r");
                seguidores = definicao.fieldByName("acompanhamento").asString().split(linhas);
            } else if (responsavel.trimmed().isEmpty()) {
                ExecutaSql("insert into icatividade (nomeatividade,responsavel) VALUES (" +
                               ColocarAspas(atividade) + "," + ColocarAspas(padraoMaiusculo) + ")",
                           &rede);
            }
            // Still blank here when the definition names nobody, or when it was just created.
            if (responsavel.trimmed().isEmpty())
                responsavel = padraoMaiusculo;

            // The activity keeps the sector of the person first named, even when it passes on.
            const Pessoa pessoa = LerPessoa(&rede, responsavel);
            // From here on `responsavel` may differ from `pessoa`: the row and the entries name
            // the default, while the sector is still read from `pessoa`.
            if (!pessoa.disponivel)
                responsavel = padraoNome;
            // If the sector table has no "Indefinido" row, the recno comes back empty and the
            // entries store null.
            const QString setor = pessoa.setor.trimmed().isEmpty() ? QString("Indefinido") : pessoa.setor;
            const QString recnoSetor = RecnoSetor(&rede, setor);

            // Taken once, so the activity and all its entries carry the same start.
            const QString inicio = DataHoraSql(DataHoraServidorTexto);
            const QString prazoSql = DataHoraSql(prazo);
            // Values are matched to columns by position: the nine texts of the list run from
            // resumoproblema, which takes the activity's name, to objeto. A change to the columns
            // needs the same change in the values.
            ExecutaSql(
                "insert into atendcli (empresa,Setor,numero,inicio,atendente,resumoproblema,prioridade,"
                "sistema,versao,cliente,contato,problema,responsavel,objeto,PrazoConclusao,cobradodolmex,"
                "total) VALUES (" +
                    ColocarAspas(empresa.trimmed().isEmpty() ? EmpresaPadrao : empresa) + "," +
                    ColocarAspas(setor) + "," + ColocarAspas(numero) + "," + inicio + "," +
                    ColocarAspas(atendente.trimmed().isEmpty() ? NomeUsuario : atendente) + "," +
                    ListaAspas({atividade.trimmed(), prioridade, sistema.trimmed(), versao.trimmed(),
                                cliente.trimmed(), contato.trimmed(), problema.trimmed(), responsavel,
                                objeto.trimmed()}) +
                    "," + prazoSql + "," + ColocarAspas("1") + "," +
                    ColocarAspas(ValorSql(TextoParaValor(total))) + ")",
                &rede);

            const QString nome = atividade.trimmed();
            InserirAndamento(&rede, "R", recnoSetor, numero, responsavel, inicio, prazoSql,
                             "<- Resolva ->" + CRLF + nome);
            InserirAndamento(&rede, "S", recnoSetor, numero, responsavel, inicio, prazoSql,
                             "<- Resolva ->" + CRLF + nome);

            // Compared with the final responsible, after any handover: a default who took the
            // activity and is also listed as a follower already has the "R" and "S" entries and
            // gets no "A" one.
            const QString quemResolve = MaiusculasSql(responsavel);
            for (const QString& linha : std::as_const(seguidores)) {
                if (linha.trimmed().isEmpty() || MaiusculasSql(linha) == quemResolve)
                    continue;
                const Pessoa seguidor = LerPessoa(&rede, linha.trimmed());
                if (!seguidor.disponivel)
                    continue;
                // This entry carries the follower's own sector, not the activity's.
                InserirAndamento(&rede, "A", RecnoSetor(&rede, seguidor.setor), numero, linha.trimmed(),
                                 inicio, prazoSql, "<- Acompanhe ->" + CRLF + nome);
            }
        });
        return true;
    } catch (const SqlError& e) {
        const AtividadeNaoRegistrada recusa(atividade, e);
        // A transaction still open at this point is the caller's, which has to end before the user
        // is told.
        if (rede.inTransaction())
            throw recusa;
        AvisarAtividadeNaoRegistrada(recusa);
        return false;
    }
}

// Copying the cause keeps its details, so code that catches SqlError can still tell what kind of
// refusal it was.
AtividadeNaoRegistrada::AtividadeNaoRegistrada(const QString& atividade, const SqlError& causa)
    : SqlError(causa), atividade_(atividade.trimmed())
{
}

void AvisarAtividadeNaoRegistrada(const AtividadeNaoRegistrada& recusa)
{
    MostrarMensagem(NomeUsuario + ", não foi possível registrar a atividade [" + recusa.atividade() +
                        "], nada foi gravado !!!" + CRLF + recusa.message(),
                    "Atenção", "OK", {.cor = Vermelho});
}
