#include "core/db/qv_db.h"

#include "core/db/chave_postagem.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/text/password_transform.h"
#include "platform/ui/silent_abort.h"

#include <QFile>
#include <utility>

TQvDb* QvDb = nullptr;

TQvDb::TQvDb()
{
    Local.hostName = "localhost";
    Local.user = "root";
    Tmp.hostName = "localhost";
    Tmp.user = "root";
    ArqCaptura.hostName = "localhost";
    ArqCaptura.database = "captura";
    ArqCaptura.user = "root";
    ArqCaptura.readOnly = true;
    Rede.afterConnect = [this](Connection& c) { RedeAfterConnect(c); };
    // A record a dataset adds to the shop's database goes under a posting key of its own.
    Rede.postingKeyTable = TabelaPostagem;
    Net.afterConnect = [this](Connection& c) { RedeAfterConnect(c); };
    if (!QvDb)
        QvDb = this;
}

TQvDb::~TQvDb()
{
    for (Connection* c :
         {&ConexaoTroper, &Tmp, &Google, &zCriar, &zComparador, &Local, &Rede, &RedeTmp, &Net})
        c->disconnect();
    if (QvDb == this)
        QvDb = nullptr;
}

namespace {
thread_local TQvDb* ModuloProprioDaThread = nullptr;
}

void ApontarModuloDaThread(const TQvDb& origem, TQvDb& modulo)
{
    const std::pair<const Connection*, Connection*> pares[] = {
        {&origem.Rede, &modulo.Rede}, {&origem.Local, &modulo.Local}, {&origem.Tmp, &modulo.Tmp}};
    for (const auto& [de, para] : pares) {
        para->hostName = de->hostName;
        para->database = de->database;
        para->user = de->user;
        para->password = de->password;
        para->port = de->port;
        para->afterConnect = {};
    }
}

ModuloDaThread::ModuloDaThread(TQvDb& modulo) : anterior_(ModuloProprioDaThread)
{
    ModuloProprioDaThread = &modulo;
}

ModuloDaThread::~ModuloDaThread()
{
    ModuloProprioDaThread = anterior_;
}

TQvDb& QvDbGlobal()
{
    if (ModuloProprioDaThread)
        return *ModuloProprioDaThread;
    static std::unique_ptr<TQvDb> proprio;
    if (!QvDb) {
        proprio = std::make_unique<TQvDb>();
        QvDb = proprio.get();
    }
    return *QvDb;
}

Connection* ConexaoRede()
{
    return &QvDbGlobal().Rede;
}

void TQvDb::RedeAfterConnect(Connection&)
{
    // Reading the clock runs a query on Rede; a reconnect inside it must not read it again.
    static bool lendo = false;
    if (lendo)
        return;
    lendo = true;
    try {
        DataHoraServidor(&Rede);
    } catch (...) {
        lendo = false;
        throw;
    }
    lendo = false;
}

void TQvDb::FecharModulo()
{
    // No background work may start while the program ends.
    PararTimers();
    // The module-in-use file is left in place: the next login of the module then reports
    // the abnormal end, which this is.
    FatalStop::now();
}

void TQvDb::LerIP()
{
    const QStringList linhas = LerLinhasIni("nivaro.ini", 1);
    const QString l = linhas.isEmpty() ? QString() : linhas.first();
    QString candidato;
    if (l.contains("SERVIDOR IP")) {
        candidato = EnderecoLocal;
    } else if (l.contains("IPSERVIDOR")) {
        // The address runs from the 17th character (after "REDE IPSERVIDOR=") to "IPLOCAL".
        const int fim = int(l.indexOf("IPLOCAL"));
        candidato = fim > 16 ? l.mid(16, fim - 16).trimmed() : QString();
    } else {
        candidato = l;
    }
    if (candidato.trimmed() != EnderecoLocal.trimmed() && !candidato.trimmed().isEmpty() &&
        !l.contains("LOCAL IP")) {
        EnderecoServidor = candidato;
        ModoRede = "ESTACAO";
    } else {
        EnderecoServidor.clear();
        ModoRede = "SERVIDOR";
    }
}

namespace {
// The text after the first ":" (at most 200 characters), unscrambled.
QString ValorGenSql(const QString& linha)
{
    const int doisPontos = int(linha.indexOf(':'));
    return DesembaralharTextoIni(linha.mid(doisPontos + 1, 200).trimmed()).trimmed();
}
} // namespace

void TQvDb::LerSenha()
{
    SenhaSql.clear();
    UsuarioRede = UsuarioSql;
    SenhaRede.clear();
    if (!QFile::exists(CaminhoSistema("gensql.ini")))
        return;
    const QStringList linhas = LerLinhasIni("gensql.ini", 2);
    const QString primeira = linhas.value(0);
    if (!primeira.contains("senha")) {
        // The older form holds only the scrambled password.
        SenhaSql = DesembaralharTextoIni(primeira).trimmed();
    } else {
        SenhaSql = ValorGenSql(primeira);
        const QString usuario = linhas.size() > 1 ? ValorGenSql(linhas.at(1)) : QString();
        UsuarioRede = usuario.trimmed().isEmpty() ? QString("root") : usuario;
        if (ModoRede == "UNICO" || ModoRede == "SERVIDOR") {
            UsuarioSql = usuario;
            SenhaLocal = SenhaSql;
        }
    }
    SenhaRede = SenhaSql;
}

void TQvDb::CarregaSenha()
{
    LerIP();
    LerSenha();
    const QString banco = NomeBancoDados();
    if (ModoEstacao()) {
        Rede.disconnect();
        Rede.database = banco;
        Rede.hostName = EnderecoServidor;
        Rede.user = UsuarioRede;
        Rede.password = SenhaSql;
        for (Connection* c : {&Local, &zCriar}) {
            c->database = banco;
            c->hostName = "localhost";
            c->user = "root";
            c->password.clear();
        }
        Tmp.database = banco.trimmed() + "tmp";
        Tmp.hostName = "localhost";
        Tmp.user = "root";
        Tmp.password.clear();
        try {
            Rede.connect();
        } catch (const SqlError& e) {
            Rede.disconnect();
            const QString ip = EnderecoServidor.trimmed();
            MostrarMensagem("Não consigo Acessar o Servidor de Endereço IP = [" + ip +
                                "]\r\n[com a menssagem " + e.message() +
                                "],\r\n para resolver este problema execute os seguintes passos:\r\n\r\n"
                                " 1 - Verifique se o Servidor está ativo\r\n"
                                " 2 - Se estiver tente se logar outra vez na rede\r\n"
                                " 3 - Confirme se o IP do Servidor está Correto [" +
                                ip +
                                "]\r\n\r\n 4 - Você deve Instalar e executar o Sistema Primeiro no Servidor.",
                            "Erro de Acesso a Rede (02K)!!!", "OK", {.cor = Amarelo, .largura = 600});
            FecharModulo();
        }
        return;
    }
    for (Connection* c : {&ArqCaptura, &Rede, &Local, &zComparador, &zCriar}) {
        c->user = UsuarioSql;
        c->password = SenhaSql;
        if (c != &ArqCaptura)
            c->database = banco;
    }
    Tmp.database = banco.trimmed() + "tmp";
    Tmp.user = UsuarioSql;
    Tmp.password = SenhaSql;
}
