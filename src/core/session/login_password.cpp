#include "core/session/login_password.h"

#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"

#include <QSet>

namespace {

// The numbers 0..99 a character of the transform can stand for. Letters were upper-cased by
// the transform, so a capital may also come from a small letter.
QList<int> NumerosDoCaractere(QChar c)
{
    const int codigo = c.unicode();
    if (codigo >= 167 && codigo <= 172)
        return {codigo - 167};
    if (codigo < 33 || codigo > 126)
        return {};
    QList<int> n{codigo - 27};
    if (c >= 'A' && c <= 'Z')
        n << codigo + 32 - 27;
    return n;
}

} // namespace

bool FormaCodificada(const QString& armazenada)
{
    const QString s = armazenada.trimmed();
    // Every typable character has a code of two or three digits, so a form has two or more.
    if (s.size() < 2)
        return false;
    // The units digits that the characters read so far can end on.
    QSet<int> finais;
    for (int i = 0; i < s.size(); ++i) {
        const QList<int> numeros = NumerosDoCaractere(s[i]);
        QSet<int> proximos;
        for (const int n : numeros) {
            if (i == 0) {
                if (n >= 10)
                    proximos << n % 10;
                continue;
            }
            if (finais.contains(n / 10))
                proximos << n % 10;
            // The last character of an uncut form holds the single last digit.
            else if (i == s.size() - 1 && n < 10 && finais.contains(n))
                proximos << n;
        }
        if (proximos.isEmpty())
            return false;
        finais = proximos;
    }
    return true;
}

bool SenhaDoUsuario(const QString& digitada, const QString& armazenada)
{
    const QString s = armazenada.trimmed();
    if (s.isEmpty() || digitada.isEmpty())
        return false;
    if (SenhaEmHash(s))
        return SenhaConfere(digitada, s);
    return s == CodificarSenha(digitada, 20) || s == CodificarSenha(digitada, 10) ||
           (digitada == s && !FormaCodificada(s));
}

bool SenhaAceita(const QString& digitada, const QString& armazenada, UsoSenha uso)
{
    if (armazenada.trimmed().isEmpty() || digitada.isEmpty())
        return false;
    switch (uso) {
    case UsoSenha::Login:
        return SenhaDoUsuario(digitada, armazenada) || SenhaMestraConfere(digitada);
    case UsoSenha::AssinaturaEmail:
        return SenhaDoUsuario(digitada, armazenada);
    case UsoSenha::Troca:
        return SenhaConfere(digitada, armazenada);
    }
    return false;
}

bool SenhaMestraConfere(const QString& digitada)
{
    if (digitada.isEmpty())
        return false;
    TQvDb& db = QvDbGlobal();
    if (!ExisteFieldMySql(&db.Rede, "configgeral", "SenhaMestra"))
        return false;
    const QString hash =
        PrimeiroCampoSql("select SenhaMestra from configgeral limit 0,1", &db.Rede).trimmed();
    // Only a salted hash is compared: any other text there switches the master password off.
    return SenhaEmHash(hash) && SenhaConfere(digitada, hash);
}

void DefinirSenhaMestra(const QString& senha)
{
    TQvDb& db = QvDbGlobal();
    const QString valor = senha.isEmpty() ? QString() : GerarHashSenha(senha);
    ExecutaSql("update configgeral set SenhaMestra=" + ColocarAspas(valor), &db.Rede, true);
}
